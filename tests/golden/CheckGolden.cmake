# Runs the korvath-sim command line of one golden file and compares the run's
# `key: value` lines with the values the file pins; with -DUPDATE=ON writes the
# run's values into the file instead (scripts/update-golden).
#
#   cmake -DSIM=<korvath-sim> -DGOLDEN=<file.txt> -DWORK=<scratch folder> [-DUPDATE=ON] -P CheckGolden.cmake
#
# A golden file holds `#` comment lines, one `args:` line (the command line;
# @DATA@ stands for a fresh data folder under WORK) and the pinned lines.
cmake_minimum_required(VERSION 3.24)

foreach(var SIM GOLDEN WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckGolden: -D${var}=... is needed")
  endif()
endforeach()
get_filename_component(name "${GOLDEN}" NAME_WE)

file(STRINGS "${GOLDEN}" lines)
set(args_line "")
set(pinned_keys "")
foreach(line IN LISTS lines)
  if(line MATCHES "^args: (.*)$")
    set(args_line "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^#][^:]*): (.*)$")
    set(key "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    list(APPEND pinned_keys "${key}")
    string(HEX "${key}" id)
    set(pinned_${id} "${value}")
  endif()
endforeach()
if(args_line STREQUAL "" OR NOT pinned_keys)
  message(FATAL_ERROR "CheckGolden: ${GOLDEN} needs an `args:` line and at least one `key: value` line")
endif()

set(data "${WORK}/${name}")
file(REMOVE_RECURSE "${data}")
file(MAKE_DIRECTORY "${data}")
string(REPLACE "@DATA@" "${data}" args_line "${args_line}")
separate_arguments(args UNIX_COMMAND "${args_line}")
execute_process(COMMAND "${SIM}" ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "korvath-sim ${args_line} exited with ${rc}:\n${out}${err}")
endif()

string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" out_lines "${out}")
foreach(line IN LISTS out_lines)
  if(line MATCHES "^([^:]+): (.*)$")
    set(value "${CMAKE_MATCH_2}")
    string(HEX "${CMAKE_MATCH_1}" id)
    set(got_${id} "${value}")
  endif()
endforeach()

set(changes "")
# Keys are stored by their hexadecimal spelling, since a variable name takes no spaces.
foreach(key IN LISTS pinned_keys)
  string(HEX "${key}" id)
  if(NOT DEFINED got_${id})
    string(APPEND changes "  ${key}: pinned ${pinned_${id}}, not printed\n")
  elseif(NOT "${got_${id}}" STREQUAL "${pinned_${id}}")
    string(APPEND changes "  ${key}: pinned ${pinned_${id}}, now ${got_${id}}\n")
  endif()
endforeach()

if(UPDATE)
  if(changes MATCHES "not printed")
    message(FATAL_ERROR "${name}: the run no longer prints every pinned line:\n${changes}Edit ${GOLDEN} by hand.")
  endif()
  set(text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^#][^:]*): " AND NOT CMAKE_MATCH_1 STREQUAL "args")
      set(key "${CMAKE_MATCH_1}")
      string(HEX "${key}" id)
      string(APPEND text "${key}: ${got_${id}}\n")
    else()
      string(APPEND text "${line}\n")
    endif()
  endforeach()
  file(WRITE "${GOLDEN}" "${text}")
  if(changes)
    message("${name}: updated\n${changes}")
  else()
    message("${name}: unchanged")
  endif()
elseif(changes)
  message(FATAL_ERROR "korvath-sim ${args_line}\n"
          "no longer gives the pinned values of ${GOLDEN}:\n${changes}"
          "If the change of behaviour is intended, run scripts/update-golden and commit the new "
          "values with the change that causes them; otherwise a seed no longer replays the same battle.")
endif()
