// Helpers of the layout-processor tests: a scratch folder, the installed
// data-file layout and the texts a collection holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/TextFile.h"

namespace dunmere_test {

class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string patron = rt::TempFolder() + "/quarnel-dunmere-XXXXXX";
    ruta_ = ::mkdtemp(patron.data()) ? patron : std::string();
  }
  ~CarpetaTemporal() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta_, ignorado);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  std::string fichero(const std::string& nombre) const { return ruta_ + "/" + nombre; }
  // Writes a file and gives its path.
  std::string escribir(const std::string& nombre, const std::string& contenido) const {
    std::string ruta = fichero(nombre);
    rt::WriteAllBytes(ruta, contenido);
    return ruta;
  }

 private:
  std::string ruta_;
};

inline std::string RutaFuente(const std::string& relativa) {
  return std::string(QUARNEL_SOURCE_DIR) + "/" + relativa;
}

inline std::string RutaFormatoEntrada() { return RutaFuente("install/_PRN/F_ENT.TXT"); }

// The texts of a collection of texts, in order.
inline std::vector<std::string> Textos(const rt::Collection& coleccion) {
  std::vector<std::string> textos;
  for (const rt::Variant& v : coleccion) textos.push_back(v.toString());
  return textos;
}

}  // namespace dunmere_test
