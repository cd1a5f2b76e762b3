# Regenerates the filing layout from the installed property definitions and
# compares it with install/_PRN/F_XML.TXT. Called with PYTHON, SOURCE and OUT.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/gen_filing_layout.py ${SOURCE}/install ${OUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_filing_layout.py failed: ${result}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/install/_PRN/F_XML.TXT
  RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "install/_PRN/F_XML.TXT is not what scripts/gen_filing_layout.py writes")
endif()
