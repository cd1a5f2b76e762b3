// A scratch folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/TextFile.h"

class CarpetaPrueba {
 public:
  CarpetaPrueba() {
    std::string plantilla = rt::TempFolder() + "/wendrel-XXXXXX";
    if (::mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
  }
  ~CarpetaPrueba() {
    std::error_code error;
    if (!ruta_.empty()) std::filesystem::remove_all(ruta_, error);
  }
  CarpetaPrueba(const CarpetaPrueba&) = delete;
  CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;

  const std::string& ruta() const { return ruta_; }
  std::string de(const std::string& nombre) const { return ruta_ + "/" + nombre; }

  // Writes the bytes as they are and returns the file's path.
  std::string escribir(const std::string& nombre, const std::string& contenido) const {
    const std::string ruta = de(nombre);
    std::ofstream(ruta, std::ios::binary) << contenido;
    return ruta;
  }

 private:
  std::string ruta_;
};

inline std::string Instalacion(const std::string& fichero) {
  return std::string(QUARNEL_SOURCE_DIR) + "/install/_PRN/" + fichero;
}
