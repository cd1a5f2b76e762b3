# Regenerates the object definitions and the box tables from the catalogue in
# the repository and compares them with the files in the repository. Called
# with PYTHON, SOURCE and OUT.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/gen_objects.py ${SOURCE}/scripts/objetos.csv ${OUT}
          ${OUT}/boxes.md
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_objects.py failed: ${result}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompararRegenerados.cmake)
comparar_regenerados(gen_objects.py "OBJ_OBJ.TXT=install/_OBJ/OBJ_OBJ.TXT" "OBJ_PRO.TXT=install/_OBJ/OBJ_PRO.TXT"
                     "boxes.md=docs/boxes.md")
