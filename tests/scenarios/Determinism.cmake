# Runs a scenario twice with the debug log printed and compares the hashes of its
# "position" lines: a run that is not exactly repeatable fails. The hash is written to
# OUT, so that CI can compare builds (scripts/test.sh compares dev with asan).
#   cmake -DSIM=... -DSCRIPT=... -DOUT=... -DMIN_LINES=N -P Determinism.cmake
foreach(run 1 2)
  execute_process(COMMAND ${SIM} --log ${SCRIPT} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCRIPT} failed (${rc}):\n${out}")
  endif()
  # The "position ..." lines only: the rest may name this build's paths. (Without the
  # "[frame time]" before them: a CMake list does not split inside square brackets.)
  string(REGEX MATCHALL "\\] position [^\n]*" lines "${out}")
  string(REPLACE "] position" "position" lines "${lines}")
  list(LENGTH lines count)
  if(count LESS MIN_LINES)
    message(FATAL_ERROR "run ${run}: ${count} position lines, expected at least ${MIN_LINES}")
  endif()
  string(SHA256 hash${run} "${lines}")
endforeach()
if(NOT hash1 STREQUAL hash2)
  message(FATAL_ERROR "two runs of ${SCRIPT} logged different positions: ${hash1} vs ${hash2}")
endif()
file(WRITE ${OUT} "${hash1}\n")
message(STATUS "${count} position lines, hash ${hash1}")
