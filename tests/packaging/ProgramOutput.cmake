# Runs PROGRAM OPTION and checks that it ends with status 0, prints nothing on stderr and
# prints EXPECTED exactly, or at least starts with EXPECTED_START.
execute_process(COMMAND ${PROGRAM} ${OPTION} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ${OPTION} ended with ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ${OPTION} printed on stderr: ${err}")
endif()
if(DEFINED EXPECTED AND NOT out STREQUAL EXPECTED)
  message(FATAL_ERROR "${PROGRAM} ${OPTION} printed [${out}], not [${EXPECTED}]")
endif()
if(DEFINED EXPECTED_START)
  string(LENGTH "${EXPECTED_START}" length)
  string(SUBSTRING "${out}" 0 ${length} start)
  if(NOT start STREQUAL EXPECTED_START)
    message(FATAL_ERROR "${PROGRAM} ${OPTION} printed [${out}], which does not start with "
                        "[${EXPECTED_START}]")
  endif()
endif()
