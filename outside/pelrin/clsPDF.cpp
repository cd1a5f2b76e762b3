#include "interfaces/clsPDF.h"

#include <zint.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace {

const char* const kTitulo = "Generar Código de Barras";
constexpr int kColumnasMaximas = 30;  // the widest PDF417 symbol

// The folder of this run's images, made under the temporary folder the
// first time it is needed (and again should it have been removed meanwhile);
// "" when it cannot be made (tried again later).
std::string CarpetaImagenes() {
  static std::mutex cerrojo;
  static std::string carpeta;
  std::lock_guard<std::mutex> guarda(cerrojo);
  if (carpeta.empty() || !rt::DirectoryExists(carpeta)) {
    carpeta.clear();
    std::string plantilla = rt::TempFolder() + "/quarnel-pdf-XXXXXX";
    std::vector<char> nombre(plantilla.begin(), plantilla.end());
    nombre.push_back('\0');
    if (mkdtemp(nombre.data()) != nullptr) carpeta = nombre.data();
  }
  return carpeta;
}

// A new number for the images of one booGenerar call within this run.
int NumeroSerie() {
  static std::atomic<int> contador{0};
  return ++contador;
}

// One PDF417 symbol being made; released with the object.
class Simbolo {
 public:
  Simbolo(int nivel, int columnas, int parte, int partes) : s_(ZBarcode_Create()) {
    if (s_ == nullptr) return;
    s_->symbology = BARCODE_PDF417;
    s_->input_mode = DATA_MODE;  // the bytes as they are
    s_->option_1 = nivel;
    s_->option_2 = columnas;
    s_->scale = 1.0f;
    if (partes > 1) {
      s_->structapp.index = parte;
      s_->structapp.count = partes;
    }
  }
  ~Simbolo() {
    if (s_ != nullptr) ZBarcode_Delete(s_);
  }
  Simbolo(const Simbolo&) = delete;
  Simbolo& operator=(const Simbolo&) = delete;

  // Encodes the bytes; true when they fit one symbol. With a file name the
  // symbol is also written there as PNG.
  bool codificar(const std::string& datos, const std::string& fichero = std::string()) {
    if (s_ == nullptr) {
      error_ = "no se puede crear el símbolo";
      return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(datos.data());
    const int longitud = static_cast<int>(datos.size());
    int resultado;
    if (fichero.empty()) {
      resultado = ZBarcode_Encode(s_, bytes, longitud);
    } else {
      std::snprintf(s_->outfile, sizeof s_->outfile, "%s", fichero.c_str());
      if (fichero.size() >= sizeof s_->outfile) {
        error_ = "la ruta de la imagen es demasiado larga: " + fichero;
        return false;
      }
      resultado = ZBarcode_Encode_and_Print(s_, bytes, longitud, 0);
    }
    if (resultado >= ZINT_ERROR) {
      error_ = s_->errtxt;
      return false;
    }
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  zint_symbol* s_;
  std::string error_;
};

}  // namespace

struct clsPDF::Datos {
  std::int16_t opcion = -1;
  std::int16_t tamano = 0;
  std::string fichero;
  std::vector<std::string> imagenes;

  int nivel() const { return opcion >= 0 && opcion <= 8 ? opcion : -1; }
  int columnas() const { return tamano <= 0 ? 0 : std::min<int>(tamano, kColumnasMaximas); }

  // True when the bytes fit one symbol that is part `parte` of `partes`.
  bool cabe(const std::string& datos, int parte, int partes) const {
    Simbolo simbolo(nivel(), columnas(), parte, partes);
    return simbolo.codificar(datos);
  }

  // The longest start of the bytes that fits the first of two symbols.
  std::size_t primeraParte(const std::string& datos) const {
    std::size_t dentro = 0, fuera = datos.size();  // fits / does not fit
    while (fuera - dentro > 1) {
      std::size_t medio = dentro + (fuera - dentro) / 2;
      if (cabe(datos.substr(0, medio), 1, 2)) {
        dentro = medio;
      } else {
        fuera = medio;
      }
    }
    return dentro;
  }
};

clsPDF::clsPDF() : d_(std::make_unique<Datos>()) {}
clsPDF::~clsPDF() = default;

void clsPDF::intOpcion(std::int16_t p_intOpcion) { d_->opcion = p_intOpcion; }
void clsPDF::intTamano(std::int16_t p_intTamano) { d_->tamano = p_intTamano; }
void clsPDF::strFichero(const std::string& p_strFichero) { d_->fichero = p_strFichero; }

bool clsPDF::booGenerar() {
  d_->imagenes.clear();
  std::string motivo;
  try {
    std::string datos;
    try {
      datos = rt::ReadAllBytes(d_->fichero);
    } catch (const std::exception& fallo) {
      motivo = "No se puede leer el fichero del registro '" + d_->fichero + "': " + fallo.what();
    }
    std::vector<std::string> partes;
    if (motivo.empty() && datos.empty()) {
      motivo = "El fichero del registro '" + d_->fichero + "' está vacío";
    } else if (motivo.empty()) {
      if (d_->cabe(datos, 1, 1)) {
        partes.push_back(datos);
      } else {
        std::size_t primera = d_->primeraParte(datos);
        std::string resto = datos.substr(primera);
        if (primera == 0 || !d_->cabe(resto, 2, 2)) {
          motivo = "El registro de " + rt::Str(static_cast<std::int64_t>(datos.size())) +
                   " bytes no cabe en " + rt::Str(static_cast<std::int64_t>(kMaxImagenesPDF)) +
                   " códigos de barras";
        } else {
          partes.push_back(datos.substr(0, primera));
          partes.push_back(resto);
        }
      }
    }
    std::string carpeta;
    if (motivo.empty()) {
      carpeta = CarpetaImagenes();
      if (carpeta.empty()) motivo = "No se puede crear la carpeta de imágenes en " + rt::TempFolder();
    }
    if (motivo.empty()) {
      const std::string base = carpeta + "/PDF_" + rt::Str(static_cast<std::int64_t>(NumeroSerie()));
      const int total = static_cast<int>(partes.size());
      std::vector<std::string> hechas;
      for (int i = 0; i < total && motivo.empty(); ++i) {
        std::string nombre = base + "_" + rt::Str(static_cast<std::int64_t>(i + 1)) + ".png";
        Simbolo simbolo(d_->nivel(), d_->columnas(), i + 1, total);
        if (simbolo.codificar(partes[static_cast<std::size_t>(i)], nombre)) {
          hechas.push_back(nombre);
        } else {
          motivo = "No se puede escribir la imagen '" + nombre + "': " + simbolo.error();
        }
      }
      if (motivo.empty()) {
        d_->imagenes = std::move(hechas);
      } else {
        for (const std::string& hecha : hechas) std::remove(hecha.c_str());
      }
    }
  } catch (const std::exception& fallo) {
    d_->imagenes.clear();
    motivo = fallo.what();
  }
  if (!motivo.empty()) {
    rt::MsgBox(motivo, kTitulo, rt::MsgIcon::Exclamation);
    return false;
  }
  return true;
}

std::int16_t clsPDF::intNumImagenes() const { return static_cast<std::int16_t>(d_->imagenes.size()); }

std::string clsPDF::varImagen(std::int16_t p_intImagen) const {
  if (p_intImagen < 1 || static_cast<std::size_t>(p_intImagen) > d_->imagenes.size()) return std::string();
  return d_->imagenes[static_cast<std::size_t>(p_intImagen - 1)];
}
