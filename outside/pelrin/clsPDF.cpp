#include "interfaces/clsPDF.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <zint.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "outside/pelrin/Imagen.h"
#include "runtime/ImageStore.h"
#include "runtime/MessageBox.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace {

const char* const kTitulo = "Generar Código de Barras";
constexpr int kColumnasMaximas = 30;  // the widest PDF417 symbol

// The least error-correction level ISO/IEC 15438 recommends for a symbol of
// that many data codewords (level 5 holds up to 863 of them, the most a
// symbol takes at that level).
int NivelRecomendado(int codewords) {
  if (codewords <= 40) return 2;
  if (codewords <= 160) return 3;
  if (codewords <= 320) return 4;
  return 5;
}

// Whether a file name is one of the images this builder writes:
// "PDF_" <call> "_" <part> ".png".
bool EsNombreDeImagen(const char* nombre) {
  unsigned llamada = 0, parte = 0;
  int fin = 0;
  return std::sscanf(nombre, "PDF_%u_%u.png%n", &llamada, &parte, &fin) == 2 && nombre[fin] == '\0';
}

// The folder of this run's images, made under the temporary folder the
// first time it is needed (and again should it have been removed
// meanwhile). It goes with its images when the process ends, however it
// ends short of being killed outright: by the end of main, by exit(), or
// after a fault that ended the program; a process started from this one
// (fork) leaves it to its parent.
class CarpetaDeLaEjecucion {
 public:
  ~CarpetaDeLaEjecucion() {
    std::lock_guard<std::mutex> guarda(cerrojo_);
    borrar();
  }

  // The folder; "" when it cannot be made (tried again later).
  std::string Ruta() {
    std::lock_guard<std::mutex> guarda(cerrojo_);
    if (carpeta_.empty() || !rt::DirectoryExists(carpeta_)) {
      carpeta_.clear();
      carpeta_ = rt::CreateUniqueFolder(rt::TempFolder() + "/quarnel-pdf-");
      if (!carpeta_.empty()) duena_ = ::getpid();
    }
    return carpeta_;
  }

 private:
  // Removes the images this builder wrote, then the folder (which stays
  // when something else was put in it).
  void borrar() {
    if (carpeta_.empty() || duena_ != ::getpid()) return;
    // Each image is removed as the listing meets it, without a list of them
    // all: a run of 100,000 returns leaves over 100,000 images. A listing
    // may pass over a name while its folder changes, so it is read again
    // until it meets none.
    for (bool quitada = true; quitada;) {
      quitada = false;
      rt::VisitFolderEntries(carpeta_, [&](const std::string& n) {
        if (EsNombreDeImagen(n.c_str()) && rt::RemoveFile(carpeta_ + "/" + n)) quitada = true;
      });
    }
    rt::RemoveFolder(carpeta_);
    carpeta_.clear();
  }

  std::mutex cerrojo_;
  std::string carpeta_;
  pid_t duena_ = 0;
};

CarpetaDeLaEjecucion& LaCarpeta() {
  static CarpetaDeLaEjecucion carpeta;
  return carpeta;
}

std::string CarpetaImagenes() { return LaCarpeta().Ruta(); }

// Writes the bytes to a new file (never an existing one), every write
// checked; the system's error number, 0 when it was written whole.
int EscribirFicheroNuevo(const std::string& ruta, const std::string& bytes) {
  const int fd = rt::OpenFile(ruta, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t hecho = 0; hecho < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    if (n > 0) hecho += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) rt::RemoveFile(ruta);
  return error;
}

// A new number for the images of one booGenerar call within this run.
int NumeroSerie() {
  static std::atomic<int> contador{0};
  return ++contador;
}

}  // namespace

// Told of every symbol the builder draws from its modules, when a library
// that defines it is loaded into the process; nothing otherwise. The
// benchmarks record the symbols a run outputs this way (symbols drawn by
// libzint they see through its own output functions), to time libzint's
// own tool on the same symbols.
extern "C" __attribute__((weak)) void quarnel_simbolo_dibujado(const zint_symbol* simbolo);

namespace {

// One PDF417 symbol being made; released with the object.
class Simbolo {
 public:
  Simbolo(int nivel, int columnas, int parte, int partes) : s_(ZBarcode_Create()), nivel_(nivel) {
    if (s_ == nullptr) return;
    s_->symbology = BARCODE_PDF417;
    s_->input_mode = DATA_MODE;  // the bytes as they are
    s_->option_1 = nivel;
    s_->option_2 = columnas;
    s_->scale = 0.5f;  // one pixel a module, rows three pixels high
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
    resultado_ = ZBarcode_Encode(s_, bytes, static_cast<int>(datos.size()));
    if (resultado_ >= ZINT_ERROR) {
      error_ = s_->errtxt;
      return false;
    }
    return true;
  }
  // Whether the last encoding failed for holding more than a symbol can.
  bool demasiadoLargo() const { return resultado_ == ZINT_ERROR_TOO_LONG; }

  // Writes the symbol encoded last to a PNG file of one bit a pixel and
  // gives the image as the image store keeps it; null after a fault
  // (error() says which). The image is drawn from the symbol's modules, or
  // by libzint for settings that drawing does not cover.
  std::shared_ptr<const rt::OneBitImage> imprimir(const std::string& fichero) {
    pelrin::ImagenPng imagen;
    if (pelrin::ImagenDeModulos(*s_, imagen)) {
      if (quarnel_simbolo_dibujado != nullptr) quarnel_simbolo_dibujado(s_);
    } else {
      s_->output_options |= OUT_BUFFER_INTERMEDIATE;  // one byte a pixel, '0' the background
      if (ZBarcode_Buffer(s_, 0) >= ZINT_ERROR) {
        error_ = s_->errtxt;
        return nullptr;
      }
      imagen = pelrin::ImagenDeMapa(s_->bitmap, s_->bitmap_width, s_->bitmap_height);
    }
    if (const int e = EscribirFicheroNuevo(fichero, pelrin::FicheroPng(imagen)); e != 0) {
      error_ = std::strerror(e);
      return nullptr;
    }
    auto bits = std::make_shared<rt::OneBitImage>();
    bits->width = imagen.ancho;
    bits->height = imagen.alto;
    bits->rows = std::move(imagen.filas);
    return bits;
  }
  const std::string& error() const { return error_; }

  // How many data codewords the symbol encoded last holds at most: its
  // codewords less those of its error correction (the padding that fills
  // its last row counted in).
  int codewordsDeDatos() const { return s_->rows * columnas() - (2 << nivel_); }
  // The data columns and the rows of the symbol encoded last.
  int columnas() const { return (s_->width - kModulosFijos) / kModulosPorColumna; }
  int filas() const { return s_->rows; }

 private:
  // A row: start pattern, left and right row indicators, stop pattern, and
  // 17 modules a data column.
  static constexpr int kModulosFijos = 17 + 17 + 17 + 18;
  static constexpr int kModulosPorColumna = 17;

  zint_symbol* s_;
  int nivel_;
  int resultado_ = 0;
  std::string error_;
};

// The shape of a record for the symbol settings: a hash of the kind of
// each byte (digit, letter, blank, or the byte itself) with the settings.
// How much of a record fits a symbol follows from its shape, nearly always
// exactly: values of the same kinds at the same places compact alike.
std::uint64_t Forma(const std::string& datos, int nivel, int columnas) {
  std::uint64_t h = 0xCBF29CE484222325ull ^ (static_cast<std::uint64_t>(nivel + 1) << 8) ^
                    static_cast<std::uint64_t>(columnas) ^ (static_cast<std::uint64_t>(datos.size()) << 16);
  for (const char c : datos) {
    const auto b = static_cast<unsigned char>(c);
    const unsigned char clase = b >= '0' && b <= '9' ? '0' : (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ? 'A' : b;
    h = (h ^ clase) * 0x100000001B3ull;
  }
  return h;
}

// What was found for the records of each shape: where they were cut, or
// the level their symbol was made at. Shared by every builder of the
// process; a few hundred shapes at most are kept.
template <class T>
class PorForma {
 public:
  std::optional<T> buscar(std::uint64_t forma) {
    std::lock_guard<std::mutex> guarda(cerrojo_);
    const auto hallado = valores_.find(forma);
    if (hallado == valores_.end()) return std::nullopt;
    return hallado->second;
  }
  void anotar(std::uint64_t forma, T valor) {
    std::lock_guard<std::mutex> guarda(cerrojo_);
    if (valores_.size() >= kFormasGuardadas) valores_.clear();
    valores_[forma] = valor;
  }

 private:
  static constexpr std::size_t kFormasGuardadas = 512;
  std::mutex cerrojo_;
  std::unordered_map<std::uint64_t, T> valores_;
};

// Where the records of each shape were cut, and where the last record was
// (the hint for a shape not seen yet).
class Cortes {
 public:
  std::size_t pista(std::uint64_t forma) { return porForma_.buscar(forma).value_or(ultimo_.load()); }
  void anotar(std::uint64_t forma, std::size_t corte) {
    porForma_.anotar(forma, corte);
    ultimo_.store(corte);
  }

 private:
  PorForma<std::size_t> porForma_;
  std::atomic<std::size_t> ultimo_{0};
};

Cortes& LosCortes() {
  static Cortes cortes;
  return cortes;
}

// The level the symbols of each shape (with their place in a sequence) were
// made at, kNoCabe for bytes that fit no symbol.
constexpr int kNoCabe = -1;
PorForma<int>& LosNiveles() {
  static PorForma<int> niveles;
  return niveles;
}

// The highest level NivelRecomendado gives.
constexpr int kNivelMaximoRecomendado = 5;
// Codewords well within what libzint puts in one symbol (928 less a few):
// the levels of a symbol are worked out below only up to there.
constexpr int kCodewordsSeguros = 900;
constexpr int kFilasMaximas = 90;

// The level the search from `pedido` upward (Datos::porNiveles) ends at for
// bytes of `m` data codewords before padding (the length descriptor and a
// sequence's own codewords counted in) in `columnas` columns, worked out as
// libzint lays a symbol out: as many rows as the data and the error
// correction take, three at least. -1 when a step would come near what one
// symbol holds, where the layout is libzint's to decide.
int NivelFinal(int m, int columnas, int pedido) {
  for (int nivel = pedido;;) {
    const int correccion = 2 << nivel;
    if (m + correccion > kCodewordsSeguros) return -1;
    const int filas = std::max(3, (m + correccion + columnas - 1) / columnas);
    if (filas > kFilasMaximas) return -1;
    const int recomendado = NivelRecomendado(filas * columnas - correccion);
    if (recomendado <= nivel) return nivel;
    nivel = recomendado;
  }
}

}  // namespace

struct clsPDF::Datos {
  std::int16_t opcion = -1;
  std::int16_t tamano = 0;
  std::string fichero;
  std::vector<std::string> imagenes;

  ~Datos() { olvidar(); }

  // The images of the last booGenerar leave the image store (their files
  // stay to the end of the run).
  void olvidar() {
    for (const std::string& i : imagenes) rt::ForgetImage(i);
    imagenes.clear();
  }

  // The level asked for; 0 when it is none of PDF417's levels.
  int nivelPedido() const { return opcion >= 0 && opcion <= 8 ? opcion : 0; }
  int columnas() const { return tamano <= 0 ? 0 : std::min<int>(tamano, kColumnasMaximas); }

  // The bytes encoded as part `parte` of `partes`, at the level asked for or
  // at the one ISO/IEC 15438 recommends for the symbol when that is higher;
  // null when they do not fit one symbol. The count of data codewords taken
  // for the recommendation is the most the symbol can hold, so the level is
  // never below the recommended one. The symbol found to fit is the one
  // written out, so that the bytes are not encoded again for the image.
  //
  // The search goes up from the level asked for (porNiveles), one encoding
  // a level; the bytes are first encoded at the level the last symbol of
  // the same shape ended at (porPista), and that symbol is the answer when
  // the search is certain to end there too, as it nearly always is.
  std::unique_ptr<Simbolo> simbolo(const std::string& datos, int parte, int partes) const {
    const std::uint64_t forma = Forma(datos, nivelPedido(), columnas()) ^ (static_cast<std::uint64_t>(parte) << 40) ^
                                (static_cast<std::uint64_t>(partes) << 48);
    std::unique_ptr<Simbolo> s;
    int final = kNoCabe;
    const std::optional<int> pista = LosNiveles().buscar(forma);
    if (!pista || !porPista(datos, parte, partes, *pista, s, final)) s = porNiveles(datos, parte, partes, final);
    LosNiveles().anotar(forma, final);
    return s;
  }

  // The search from the level asked for; `final` the level it ends at
  // (kNoCabe for none).
  std::unique_ptr<Simbolo> porNiveles(const std::string& datos, int parte, int partes, int& final) const {
    for (int nivel = nivelPedido();;) {
      auto s = std::make_unique<Simbolo>(nivel, columnas(), parte, partes);
      if (!s->codificar(datos)) {
        final = kNoCabe;
        return nullptr;
      }
      const int recomendado = NivelRecomendado(s->codewordsDeDatos());
      if (recomendado <= nivel) {
        final = nivel;
        return s;
      }
      nivel = recomendado;
    }
  }

  // One encoding at the level of the hint (the highest recommended level
  // when the hint is that the bytes fit no symbol). True, with the symbol
  // or null in `s`, when porNiveles is certain to give the same: the rows
  // of the symbol bound its data codewords to one row's worth of counts,
  // and for every count the search from the level asked for ends at this
  // level; or the bytes are too long at the highest recommended level,
  // which leaves them more codewords than any lower level recommends, so
  // the search would end up there and fail alike. False when not certain.
  bool porPista(const std::string& datos, int parte, int partes, int pista, std::unique_ptr<Simbolo>& s,
                int& final) const {
    const int pedido = nivelPedido(), c = columnas();
    const int nivel = pista == kNoCabe ? kNivelMaximoRecomendado : pista;
    // Columns left to libzint, or so few that the highest level's capacity
    // is within what a lower level recommends, are left to the search.
    if (nivel <= pedido || nivel > kNivelMaximoRecomendado || c < 5) return false;
    auto intento = std::make_unique<Simbolo>(nivel, c, parte, partes);
    if (!intento->codificar(datos)) {
      if (nivel != kNivelMaximoRecomendado || !intento->demasiadoLargo()) return false;
      s.reset();
      final = kNoCabe;
      return true;
    }
    if (intento->columnas() != c) return false;
    const int correccion = 2 << nivel;
    const int filas = intento->filas();
    const int desde = filas <= 3 ? 1 : (filas - 1) * c - correccion + 1;
    const int hasta = filas * c - correccion;
    for (int m = std::max(1, desde); m <= hasta; ++m) {
      if (NivelFinal(m, c, pedido) != nivel) return false;
    }
    s = std::move(intento);
    final = nivel;
    return true;
  }

  // The longest start of the bytes that fits the first of two symbols, with
  // that symbol (0 and null when not even one byte fits). The search starts
  // from where the last record of the same shape was cut (Cortes): how much
  // fits depends on where digits, letters and other bytes are, so records of
  // one layout with values of the same kinds are cut at the same place, and
  // the cut is found in two encodings; elsewhere it costs a few more than
  // halving alone. Like halving, the search takes it that a start that fits
  // is never longer than one that does not; so the cut does not depend on
  // where the search starts.
  std::size_t primeraParte(const std::string& datos, std::unique_ptr<Simbolo>& primero) const {
    std::size_t dentro = 0, fuera = datos.size();  // fits / does not fit
    const auto cabe = [&](std::size_t longitud) {
      auto s = simbolo(datos.substr(0, longitud), 1, 2);
      if (!s) return false;
      primero = std::move(s);
      return true;
    };
    const std::uint64_t forma = Forma(datos, nivelPedido(), columnas());
    const std::size_t pista = LosCortes().pista(forma);
    if (pista > dentro && pista < fuera) {
      // Steps of 1, 2, 4, ... away from the hint until the cut is between
      // two lengths tried.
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
    if (dentro > 0) LosCortes().anotar(forma, dentro);
    return dentro;
  }

  // Where a record too long for one symbol is cut in two, with the two
  // symbols; 0 (and no symbols) when it does not fit two. The cut is at the
  // middle of the bytes, so that neither symbol is a sliver a reader may
  // miss; when a half does not fit a symbol, the cut moves from the middle
  // toward the other end only as far as it must.
  std::size_t corte(const std::string& datos, std::unique_ptr<Simbolo>& primero,
                    std::unique_ptr<Simbolo>& segundo) const {
    const std::size_t mitad = datos.size() / 2;
    primero = simbolo(datos.substr(0, mitad), 1, 2);
    segundo = primero ? simbolo(datos.substr(mitad), 2, 2) : nullptr;
    if (primero && segundo) return mitad;
    std::unique_ptr<Simbolo> mayor;
    const std::size_t maximo = primeraParte(datos, mayor);
    primero.reset();
    segundo.reset();
    std::unique_ptr<Simbolo> resto = maximo == 0 ? nullptr : simbolo(datos.substr(maximo), 2, 2);
    if (!resto) return 0;  // not even the longest first part leaves a rest that fits
    if (maximo < mitad) {  // the first half is too long: the first part as long as fits
      primero = std::move(mayor);
      segundo = std::move(resto);
      return maximo;
    }
    // The second half is too long: the shortest first part whose rest fits,
    // by halving between the middle (rest too long) and `maximo` (fits).
    std::size_t largo = mitad, cabe = maximo;
    while (cabe - largo > 1) {
      const std::size_t medio = largo + (cabe - largo) / 2;
      if (auto s = simbolo(datos.substr(medio), 2, 2)) {
        cabe = medio;
        resto = std::move(s);
      } else {
        largo = medio;
      }
    }
    primero = cabe == maximo ? std::move(mayor) : simbolo(datos.substr(0, cabe), 1, 2);
    if (!primero) return 0;
    segundo = std::move(resto);
    return cabe;
  }
};

clsPDF::clsPDF() : d_(std::make_unique<Datos>()) {}
clsPDF::~clsPDF() = default;

void clsPDF::intOpcion(std::int16_t p_intOpcion) { d_->opcion = p_intOpcion; }
void clsPDF::intTamano(std::int16_t p_intTamano) { d_->tamano = p_intTamano; }
void clsPDF::strFichero(const std::string& p_strFichero) { d_->fichero = p_strFichero; }

bool clsPDF::booGenerar() {
  d_->olvidar();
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
        std::unique_ptr<Simbolo> primero, segundo;
        if (d_->corte(datos, primero, segundo) == 0) {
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
      std::vector<std::shared_ptr<const rt::OneBitImage>> bits;
      for (std::size_t i = 0; i < simbolos.size() && motivo.empty(); ++i) {
        std::string nombre = base + "_" + rt::Str(static_cast<std::int64_t>(i + 1)) + ".png";
        if (auto imagen = simbolos[i]->imprimir(nombre)) {
          hechas.push_back(nombre);
          bits.push_back(std::move(imagen));
        } else {
          motivo = "No se puede escribir la imagen '" + nombre + "': " + simbolos[i]->error();
        }
      }
      if (motivo.empty()) {
        for (std::size_t i = 0; i < hechas.size(); ++i) rt::StoreImage(hechas[i], bits[i]);
        d_->imagenes = std::move(hechas);
      } else {
        for (const std::string& hecha : hechas) rt::RemoveFile(hecha);
      }
    }
  } catch (const std::exception& fallo) {
    d_->olvidar();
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
