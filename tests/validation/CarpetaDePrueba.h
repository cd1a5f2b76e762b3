// A fixture giving each test a folder of its own, also set as $TMPDIR for
// the test's duration, so that tests running side by side never share a
// temporary file. The folder and all it holds are removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

class CarpetaDePrueba : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(carpeta_.path().empty()); }

  // The test's folder, without a trailing "/".
  const std::string& carpeta() const { return carpeta_.path(); }
  std::string ruta(const std::string& nombre) const { return carpeta_.file(nombre); }

  static void escribir(const std::string& ruta, const std::string& contenido) {
    quarnel::test::writeFile(ruta, contenido);
  }
  static std::string leer(const std::string& ruta) { return quarnel::test::readFile(ruta); }

 private:
  quarnel::test::TempDir carpeta_{quarnel::test::TempDir::Tmpdir::Set};
};
