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
foreach(kept "_PRN/DEF_IMP.TXT" "_WMF/ESCUDO.PNG")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${kept} ${SOURCE}/install/${kept}
    RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "install/${kept} is not what scripts/gen_forms.py writes")
  endif()
endforeach()
