#include "interfaces/clsPDF.h"

#include <zint.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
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

  // Encodes the bytes; true when they fit one symbol.
  bool codificar(const std::string& datos) {
    if (s_ == nullptr) {
      error_ = "no se puede crear el símbolo";
      return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(datos.data());
    if (ZBarcode_Encode(s_, bytes, static_cast<int>(datos.size())) >= ZINT_ERROR) {
      error_ = s_->errtxt;
      return false;
    }
    return true;
  }

  // Writes the symbol encoded last to a PNG file.
  bool imprimir(const std::string& fichero) {
    if (fichero.size() >= sizeof s_->outfile) {
      error_ = "la ruta de la imagen es demasiado larga: " + fichero;
      return false;
    }
    std::snprintf(s_->outfile, sizeof s_->outfile, "%s", fichero.c_str());
    if (ZBarcode_Print(s_, 0) >= ZINT_ERROR) {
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

  // The bytes encoded as part `parte` of `partes`; null when they do not fit
  // one symbol. The symbol found to fit is the one written out, so that the
  // bytes are not encoded again for the image.
  std::unique_ptr<Simbolo> simbolo(const std::string& datos, int parte, int partes) const {
    auto s = std::make_unique<Simbolo>(nivel(), columnas(), parte, partes);
    if (!s->codificar(datos)) return nullptr;
    return s;
  }

  // The longest start of the bytes that fits the first of two symbols, with
  // that symbol (0 and null when not even one byte fits). The search starts
  // from where the last record of this run was cut: records of one model
  // have about the same length and make-up, so the cut is found in a few
  // steps from there; elsewhere it costs a few steps more than halving
  // alone. Like halving, the search takes it that a start that fits is
  // never longer than one that does not; so the cut does not depend on
  // where the search starts.
  std::size_t primeraParte(const std::string& datos, std::unique_ptr<Simbolo>& primero) const {
    static std::atomic<std::size_t> ultimoCorte{0};
    std::size_t dentro = 0, fuera = datos.size();  // fits / does not fit
    const auto cabe = [&](std::size_t longitud) {
      auto s = simbolo(datos.substr(0, longitud), 1, 2);
      if (!s) return false;
      primero = std::move(s);
      return true;
    };
    const std::size_t pista = ultimoCorte.load();
    if (pista > dentro && pista < fuera) {
      // Steps of 1, 2, 4, ... away from the last cut until the cut is
      // between two lengths tried.
      if (cabe(pista)) {
        dentro = pista;
        for (std::size_t paso = 1; dentro + paso < fuera; paso *= 2) {
          if (!cabe(dentro + paso)) {
            fuera = dentro + paso;
            break;
          }
          dentro += paso;
        }
      } else {
        fuera = pista;
        for (std::size_t paso = 1; fuera - dentro > paso; paso *= 2) {
          if (cabe(fuera - paso)) {
            dentro = fuera - paso;
            break;
          }
          fuera -= paso;
        }
      }
    }
    // Halving what is left. Every length found to fit becomes `dentro`, so
    // `primero` always holds the symbol of `dentro`.
    while (fuera - dentro > 1) {
      const std::size_t medio = dentro + (fuera - dentro) / 2;
      if (cabe(medio)) {
        dentro = medio;
      } else {
        fuera = medio;
      }
    }
    if (dentro > 0) ultimoCorte.store(dentro);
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
    // The symbols of the parts, already encoded.
    std::vector<std::unique_ptr<Simbolo>> simbolos;
    if (motivo.empty() && datos.empty()) {
      motivo = "El fichero del registro '" + d_->fichero + "' está vacío";
    } else if (motivo.empty()) {
      if (auto entero = d_->simbolo(datos, 1, 1)) {
        simbolos.push_back(std::move(entero));
      } else {
        std::unique_ptr<Simbolo> primero;
        const std::size_t primera = d_->primeraParte(datos, primero);
        std::unique_ptr<Simbolo> segundo = primera == 0 ? nullptr : d_->simbolo(datos.substr(primera), 2, 2);
        if (!primero || !segundo) {
          motivo = "El registro de " + rt::Str(static_cast<std::int64_t>(datos.size())) + " bytes no cabe en " +
                   rt::Str(static_cast<std::int64_t>(kMaxImagenesPDF)) + " códigos de barras";
        } else {
          simbolos.push_back(std::move(primero));
          simbolos.push_back(std::move(segundo));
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
      std::vector<std::string> hechas;
      for (std::size_t i = 0; i < simbolos.size() && motivo.empty(); ++i) {
        std::string nombre = base + "_" + rt::Str(static_cast<std::int64_t>(i + 1)) + ".png";
        if (simbolos[i]->imprimir(nombre)) {
          hechas.push_back(nombre);
        } else {
          motivo = "No se puede escribir la imagen '" + nombre + "': " + simbolos[i]->error();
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
