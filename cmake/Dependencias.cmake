# Every outside library the build uses, looked up once, here. Each one is an
# imported target, linked by that name wherever it is used:
#
#   OpenSSL::Crypto       MD5 digests of the filing file (outside/components)
#   PkgConfig::libzip     ZIP compression of the filing file (outside/components; tests)
#   Zint::Zint            PDF417 symbols of the barcode images (outside/pelrin; tests)
#   ZLIB::ZLIB            compression of the printed PDF files and of the barcode images
#                         (outside/carvow, outside/pelrin)
#   PNG::PNG              PNG pictures: the print forms' pictures (outside/carvow; tests)
#   Cups::Cups            print jobs sent to the print server (outside/carvow; tests)
#   Threads::Threads      threads (some tests and benchmarks start them)
#
# and for the tests and benchmarks alone:
#
#   GTest::gtest, GTest::gmock, GTest::gtest_main   the tests (cmake/Quarnel.cmake)
#   PkgConfig::zxing      PDF417 reader of the tests (tests/support/LectorPDF417.h)
#   Python3_EXECUTABLE    the generator scripts of scripts/, run by the tests that pin their output
#   QUARNEL_CLANG_FORMAT, GIT_EXECUTABLE            the test that the tree follows .clang-format
#   benchmark::benchmark_main                       the benchmarks (bench/)
#
# The targets are made at the top of the source tree, so every folder sees
# them. scripts/install-deps.sh installs the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Cups REQUIRED)

# Debian's libzint-dev ships no pkg-config file: the header and the library
# are looked up directly.
find_path(QUARNEL_ZINT_INCLUDE zint.h REQUIRED)
find_library(QUARNEL_ZINT_LIBRARY zint REQUIRED)
add_library(Zint::Zint UNKNOWN IMPORTED)
set_target_properties(Zint::Zint PROPERTIES
  IMPORTED_LOCATION ${QUARNEL_ZINT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${QUARNEL_ZINT_INCLUDE})

if(QUARNEL_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(zxing REQUIRED IMPORTED_TARGET zxing)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_package(Git REQUIRED)
  find_program(QUARNEL_CLANG_FORMAT clang-format REQUIRED)
endif()
if(QUARNEL_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
