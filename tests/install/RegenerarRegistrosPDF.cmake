# Lays the barcode record layouts out again from the installed property
# definitions and compares them, and the field tables of the barcode record's
# page, with the files in the repository. Called with PYTHON, SOURCE and OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/_OBJ ${OUT}/_PRN)
file(COPY ${SOURCE}/install/_OBJ/OBJ_PRO.TXT DESTINATION ${OUT}/_OBJ)
file(COPY ${SOURCE}/install/_PRN/F_PDF.TXT ${SOURCE}/install/_PRN/F_PDF_S.TXT DESTINATION ${OUT}/_PRN)
file(COPY ${SOURCE}/docs/barcode-record.md DESTINATION ${OUT})
execute_process(
  COMMAND ${PYTHON} ${SOURCE}/scripts/gen_barcode_layouts.py ${OUT} ${OUT}/barcode-record.md
  RESULT_VARIABLE result
  OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen_barcode_layouts.py failed: ${result}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompararRegenerados.cmake)
comparar_regenerados(gen_barcode_layouts.py "_PRN/F_PDF.TXT=install/_PRN/F_PDF.TXT" "_PRN/F_PDF_S.TXT=install/_PRN/F_PDF_S.TXT"
                     "barcode-record.md=docs/barcode-record.md")
