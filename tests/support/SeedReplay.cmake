# Runs scenarios through ghostline-sim twice with one seed and once with another,
# printing the debug log: the two runs with the same seed must print the same text, and
# the other seed a different one (so the seed does reach the draws).
#   cmake -DSIM=<ghostline-sim> -DSEED=N -DOTHER_SEED=M -DSCRIPTS=<a.scenario|b.scenario> -P SeedReplay.cmake
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(outputs "")
foreach(seed IN ITEMS ${SEED} ${SEED} ${OTHER_SEED})
  execute_process(COMMAND ${SIM} --seed ${seed} --log ${scripts}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ghostline-sim --seed ${seed} failed (${rc}):\n${out}${err}")
  endif()
  list(APPEND outputs "${out}")
endforeach()
list(GET outputs 0 first)
list(GET outputs 1 second)
list(GET outputs 2 other)
if(NOT first STREQUAL second)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/seed_run1.log "${first}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/seed_run2.log "${second}")
  message(FATAL_ERROR "two runs with --seed ${SEED} printed different logs: compare "
                      "${CMAKE_CURRENT_BINARY_DIR}/seed_run1.log and seed_run2.log")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "--seed ${SEED} and --seed ${OTHER_SEED} printed the same log: the seed does not reach the draws")
endif()
