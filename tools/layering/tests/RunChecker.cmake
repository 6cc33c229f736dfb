# Runs korvath-layering in this folder and compares its exit code and its
# whole output (standard output, then errors) with the expected ones.
# cmake -DCHECKER=... -DRULES=... -DEXPECT_RC=... -DEXPECT=file -P RunChecker.cmake
execute_process(COMMAND ${CHECKER} ${RULES} tree
                WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${CMAKE_CURRENT_LIST_DIR}/${EXPECT} expected)
if(NOT rc STREQUAL EXPECT_RC OR NOT "${out}${err}" STREQUAL expected)
  message(FATAL_ERROR "exit code ${rc} (expected ${EXPECT_RC}), output:\n${out}${err}\nexpected:\n${expected}")
endif()
