// A fixture giving each test a folder of its own, also set as $TMPDIR for
// the test's duration, so that tests running side by side never share a
// temporary file. The folder and all it holds are removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class CarpetaDePrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    if (base != nullptr) tmpdirAnterior_ = base;
    std::string plantilla =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quarnel-val-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    carpeta_ = plantilla;
    ::setenv("TMPDIR", carpeta_.c_str(), 1);
  }

  void TearDown() override {
    if (tmpdirAnterior_)
      ::setenv("TMPDIR", tmpdirAnterior_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::error_code ignorado;
    std::filesystem::remove_all(carpeta_, ignorado);
  }

  // The test's folder, without a trailing "/".
  const std::string& carpeta() const { return carpeta_; }
  std::string ruta(const std::string& nombre) const { return carpeta_ + "/" + nombre; }

  static void escribir(const std::string& ruta, const std::string& contenido) {
    std::ofstream(ruta, std::ios::binary) << contenido;
  }
  static std::string leer(const std::string& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
  }

 private:
  std::string carpeta_;
  std::optional<std::string> tmpdirAnterior_;
};
