# Regenerates the object definitions from the catalogue in the repository and
# compares them with the installed files. Called with PYTHON, SOURCE and OUT.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/gen_objects.py ${SOURCE}/scripts/objetos.csv ${OUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_objects.py failed: ${result}")
endif()
foreach(file OBJ_OBJ.TXT OBJ_PRO.TXT)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${SOURCE}/install/_OBJ/${file}
    RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "install/_OBJ/${file} is not what scripts/gen_objects.py writes")
  endif()
endforeach()
