# Regenerates the Helvetica width tables from the installed URW metrics and
# compares them with outside/carvow/AnchosHelvetica.inc. Called with PYTHON,
# SOURCE and OUT.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/gen_helvetica_widths.py /usr/share/fonts/type1/urw-base35 ${OUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_helvetica_widths.py failed: ${result} (fonts-urw-base35 installed?)")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/outside/carvow/AnchosHelvetica.inc
  RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "outside/carvow/AnchosHelvetica.inc is not what scripts/gen_helvetica_widths.py writes")
endif()
