# Runs a generator of scripts/ into a fresh folder and compares what it wrote
# with the files kept in the repository (quarnel_generated_test in
# Quarnel.cmake). Called with PYTHON, SOURCE, OUT, GENERATOR, ARGS, SEED,
# COMPARE and HINT; the lists are separated by "|".
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" seed "${SEED}")
string(REPLACE "|" ";" compare "${COMPARE}")
string(REPLACE "@OUT@" "${OUT}" args "${args}")
string(REPLACE "@SOURCE@" "${SOURCE}" args "${args}")

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(pair ${seed})
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 kept)
  list(GET pair 1 written)
  configure_file(${SOURCE}/${kept} ${OUT}/${written} COPYONLY)
endforeach()
# The folders the generator writes into.
foreach(pair ${compare})
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 written)
  get_filename_component(folder ${OUT}/${written} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
endforeach()

execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/${GENERATOR} ${args}
  RESULT_VARIABLE result
  OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result} ${HINT}")
endif()

foreach(pair ${compare})
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 written)
  list(GET pair 1 kept)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${written} ${SOURCE}/${kept}
    RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${kept} is not what scripts/${GENERATOR} writes")
  endif()
endforeach()
