# The check the regeneration scripts share: each file a generator wrote into
# OUT is byte for byte the one kept in the repository.
#   comparar_regenerados(GENERATOR "written=kept" ...)
# `written` is a path under OUT, `kept` one under SOURCE.
function(comparar_regenerados generator)
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 written)
    list(GET pair 1 kept)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${written} ${SOURCE}/${kept}
      RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
      message(FATAL_ERROR "${kept} is not what scripts/${generator} writes")
    endif()
  endforeach()
endfunction()
