# Checks that every C and C++ file git tracks follows the tree's
# .clang-format: clang-format --dry-run --Werror over all of them, the files
# it would change named in its report. Called with GIT, CLANG_FORMAT and
# SOURCE.
execute_process(
  COMMAND ${GIT} -C ${SOURCE} ls-files -- *.c *.cpp *.h
  OUTPUT_VARIABLE files
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE} (${result}): the check needs a git checkout")
endif()
string(STRIP "${files}" files)
string(REPLACE "\n" ";" files "${files}")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "git ls-files found no C or C++ file in ${SOURCE}")
endif()
execute_process(
  COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
  WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE result
  ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Files that do not follow .clang-format (clang-format -i <file> mends them):\n${report}")
endif()
message(STATUS "${count} files follow .clang-format")
