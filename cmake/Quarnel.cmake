# Helpers shared by the folders' CMakeLists.txt.

# quarnel_target_defaults(target): the project's flags and warnings, and the
# source tree as the include root ("runtime/Text.h", "validation/clsValNIF.h").
function(quarnel_target_defaults target)
  target_compile_options(${target} PRIVATE ${QUARNEL_CXX_FLAGS} ${QUARNEL_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# quarnel_library(name SHARED|STATIC SOURCES ... LIBS ...)
function(quarnel_library name kind)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} ${kind} ${Q_SOURCES})
  quarnel_target_defaults(${name})
  if(Q_LIBS)
    target_link_libraries(${name} PUBLIC ${Q_LIBS})
  endif()
endfunction()

# quarnel_test(name SOURCES ... LIBS ...): one GoogleTest executable, its
# tests registered with CTest one by one. Tests find the source tree in
# QUARNEL_SOURCE_DIR and the laid-out program folder in QUARNEL_PROGRAM_DIR,
# and link the shared test support (tests/support/TestSupport.h).
function(quarnel_test name)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  quarnel_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${Q_LIBS} quarnel_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUARNEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUARNEL_PROGRAM_DIR="${QUARNEL_PROGRAM_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} program_folder)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QUARNEL_TEST=1")
endfunction()

# quarnel_generated_test(name GENERATOR script.py ARGS ... [SEED ...] COMPARE ...
#                        [HINT text]): a test that a committed file is what
# its generator in scripts/ writes, byte for byte. The generator runs with
# ARGS, in which @OUT@ is a fresh output folder and @SOURCE@ the source tree;
# SEED "kept=written" pairs are copied from the tree into the output folder
# first; each COMPARE "written=kept" pair must then be equal. HINT is added to
# the message when the generator itself fails.
function(quarnel_generated_test name)
  cmake_parse_arguments(Q "" "GENERATOR;HINT" "ARGS;SEED;COMPARE" ${ARGN})
  string(REPLACE ";" "|" args "${Q_ARGS}")
  string(REPLACE ";" "|" seed "${Q_SEED}")
  string(REPLACE ";" "|" compare "${Q_COMPARE}")
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DPYTHON=${Python3_EXECUTABLE}
      -DSOURCE=${CMAKE_SOURCE_DIR}
      -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}.regenerado
      -DGENERATOR=${Q_GENERATOR}
      "-DARGS=${args}"
      "-DSEED=${seed}"
      "-DCOMPARE=${compare}"
      "-DHINT=${Q_HINT}"
      -P ${CMAKE_SOURCE_DIR}/cmake/Regenerar.cmake)
endfunction()
