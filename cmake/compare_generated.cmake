# cmake -DGENERATOR=tool -DEXPECTED=file [-DARGS=...] -P compare_generated.cmake
# Runs a generator that writes to standard output and fails when its output
# differs from the checked-in file.
execute_process(COMMAND ${GENERATOR} ${ARGS} OUTPUT_VARIABLE generated RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${rc}")
endif()
file(READ ${EXPECTED} expected)
if(NOT generated STREQUAL expected)
  message(FATAL_ERROR "${EXPECTED} differs from what ${GENERATOR} writes now")
endif()
