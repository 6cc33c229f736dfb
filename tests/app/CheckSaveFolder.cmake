# Checks that a save folder holds the eight save records, each a JSON object
# that parses, no damaged or half-written file nor the journal of an
# unfinished save beside them, and the stage progress the run played.
#
#   cmake -DSAVES=<folder> -DSTAGE=<n> -P CheckSaveFolder.cmake
cmake_minimum_required(VERSION 3.24)

foreach(var SAVES STAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckSaveFolder: -D${var}=... is needed")
  endif()
endforeach()

set(records DataUser.json DataAlbum.json DataInventory.json DataBuildings.json DataMission.json DataShop.json
            DataEvents.json DailyLoginRewardSaveLoc.json)
foreach(record IN LISTS records)
  if(NOT EXISTS "${SAVES}/${record}")
    message(FATAL_ERROR "CheckSaveFolder: ${SAVES}/${record} was not written")
  endif()
  file(READ "${SAVES}/${record}" text)
  string(JSON type ERROR_VARIABLE fault TYPE "${text}")
  if(fault OR NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "CheckSaveFolder: ${SAVES}/${record} is no JSON object: ${fault}")
  endif()
endforeach()

file(READ "${SAVES}/DataUser.json" user)
string(JSON progress GET "${user}" stageProgress)
if(NOT progress EQUAL STAGE)
  message(FATAL_ERROR "CheckSaveFolder: stageProgress is ${progress}, expected ${STAGE}")
endif()

file(GLOB leftovers "${SAVES}/*.damaged-*" "${SAVES}/.*" "${SAVES}/SaveJournal.cbor")
if(leftovers)
  message(FATAL_ERROR "CheckSaveFolder: left beside the records: ${leftovers}")
endif()
