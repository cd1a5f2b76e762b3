# Regenerates the print forms and the form emblem from the installed property
# definitions and compares them with the files in the repository. Called
# with PYTHON, SOURCE and OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/_OBJ ${OUT}/_PRN ${OUT}/_WMF)
file(COPY ${SOURCE}/install/_OBJ/OBJ_PRO.TXT DESTINATION ${OUT}/_OBJ)
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/gen_forms.py ${OUT}
  RESULT_VARIABLE result
  OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_forms.py failed: ${result}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompararRegenerados.cmake)
comparar_regenerados(gen_forms.py "_PRN/DEF_IMP.TXT=install/_PRN/DEF_IMP.TXT" "_WMF/ESCUDO.PNG=install/_WMF/ESCUDO.PNG")
