#include "outside/pelrin/Imagen.h"

#include <zint.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

namespace pelrin {

namespace {

constexpr unsigned char kSinFiltro = 0;
constexpr unsigned char kFiltroArriba = 2;  // each byte less the one above it

// The pixel rows of the image, one filter byte before each.
class Filas {
 public:
  Filas(int ancho, int alto) : porFila_((static_cast<std::size_t>(ancho) + 7) / 8) {
    bytes_.reserve((porFila_ + 1) * static_cast<std::size_t>(alto));
  }
  std::size_t porFila() const { return porFila_; }

  // Appends a row (porFila() bytes); `igual` when it is the row above again.
  void anadir(const unsigned char* fila, bool igual) {
    if (igual && !bytes_.empty()) {
      bytes_.push_back(static_cast<char>(kFiltroArriba));
      bytes_.append(porFila_, '\0');
    } else {
      bytes_.push_back(static_cast<char>(kSinFiltro));
      bytes_.append(reinterpret_cast<const char*>(fila), porFila_);
    }
  }

  // The zlib stream of the rows, at the fast level.
  std::string comprimidas() const {
    uLongf largo = compressBound(static_cast<uLong>(bytes_.size()));
    std::string salida(largo, '\0');
    const int r = compress2(reinterpret_cast<Bytef*>(salida.data()), &largo,
                            reinterpret_cast<const Bytef*>(bytes_.data()), static_cast<uLong>(bytes_.size()), 1);
    if (r == Z_MEM_ERROR) throw std::bad_alloc();
    if (r != Z_OK) throw std::runtime_error("no se pueden comprimir las filas de la imagen");
    salida.resize(largo);
    return salida;
  }

 private:
  std::size_t porFila_;
  std::string bytes_;
};

// Eight modules (the first in the lowest bit, as libzint keeps them) as
// sixteen pixels, the first in the highest bit, white (1) where a module is
// not set.
constexpr std::array<std::uint16_t, 256> kPixelesDeModulos = [] {
  std::array<std::uint16_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v) {
    std::uint16_t p = 0;
    for (unsigned i = 0; i < 8; ++i) {
      if (((v >> i) & 1u) == 0) p |= static_cast<std::uint16_t>(3u << (14 - 2 * i));
    }
    t[v] = p;
  }
  return t;
}();

// Eight modules as eight pixels, the first in the highest bit, white (1)
// where a module is not set.
constexpr std::array<std::uint8_t, 256> kPixelDeModulos = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v) {
    std::uint8_t p = 0;
    for (unsigned i = 0; i < 8; ++i) {
      if (((v >> i) & 1u) == 0) p |= static_cast<std::uint8_t>(1u << (7 - i));
    }
    t[v] = p;
  }
  return t;
}();

void PutBE32(std::string& s, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  s.append(b, 4);
}

void Trozo(std::string& png, const char* tipo, const std::string& datos) {
  PutBE32(png, static_cast<std::uint32_t>(datos.size()));
  const std::size_t inicio = png.size();
  png.append(tipo, 4);
  png += datos;
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(png.data() + inicio), static_cast<uInt>(png.size() - inicio));
  PutBE32(png, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool ImagenDeModulos(const zint_symbol& s, ImagenPng& imagen) {
  // Only what libzint draws plainly: every row of modules of the default
  // height (three modules, as the symbol's height says), one pixel a module
  // (scale 0.5) or two (scale 1), nothing around the symbol.
  if (s.scale != 1.0f && s.scale != 0.5f) return false;
  if (s.whitespace_width != 0 || s.whitespace_height != 0 || s.border_width != 0) return false;
  if ((s.output_options & (BARCODE_BIND | BARCODE_BOX | BARCODE_QUIET_ZONES)) != 0) return false;
  if (s.rows <= 0 || s.width <= 0 || s.width > 144 * 8 || s.height != 3.0f * static_cast<float>(s.rows)) return false;
  for (int r = 0; r < s.rows; ++r) {
    if (s.row_height[r] != 0.0f) return false;
  }
  const int pixelesPorModulo = s.scale == 1.0f ? 2 : 1;
  const int altoDeFila = 3 * pixelesPorModulo;
  const int ancho = s.width * pixelesPorModulo;
  const int alto = s.rows * altoDeFila;
  Filas filas(ancho, alto);
  std::string fila(filas.porFila() + 2, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(fila.data());
  const std::size_t modulosEnteros = static_cast<std::size_t>(s.width + 7) / 8;
  for (int r = 0; r < s.rows; ++r) {
    for (std::size_t i = 0; i < modulosEnteros; ++i) {
      if (pixelesPorModulo == 1) {
        bytes[i] = kPixelDeModulos[s.encoded_data[r][i]];
        continue;
      }
      const std::uint16_t p = kPixelesDeModulos[s.encoded_data[r][i]];
      bytes[2 * i] = static_cast<unsigned char>(p >> 8);
      bytes[2 * i + 1] = static_cast<unsigned char>(p);
    }
    // The bits after the last pixel stay clear, as they were.
    if (const int resto = ancho % 8; resto != 0) {
      bytes[filas.porFila() - 1] &= static_cast<unsigned char>(0xFF << (8 - resto));
    }
    for (int k = 0; k < altoDeFila; ++k) filas.anadir(bytes, k > 0);
  }
  imagen.ancho = ancho;
  imagen.alto = alto;
  imagen.filas = filas.comprimidas();
  return true;
}

ImagenPng ImagenDeMapa(const unsigned char* mapa, int ancho, int alto) {
  Filas filas(ancho, alto);
  std::string fila(filas.porFila(), '\0');
  for (int y = 0; y < alto; ++y) {
    const unsigned char* origen = mapa + static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho);
    // A symbol's row is several pixel rows high: a row like the one above it
    // is that row again.
    if (y > 0 && std::memcmp(origen, origen - ancho, static_cast<std::size_t>(ancho)) == 0) {
      filas.anadir(nullptr, true);
      continue;
    }
    std::memset(fila.data(), 0, fila.size());
    for (int x = 0; x < ancho; ++x)
      if (origen[x] == '0') fila[static_cast<std::size_t>(x) >> 3] |= static_cast<char>(0x80 >> (x & 7));  // white
    filas.anadir(reinterpret_cast<const unsigned char*>(fila.data()), false);
  }
  ImagenPng imagen;
  imagen.ancho = ancho;
  imagen.alto = alto;
  imagen.filas = filas.comprimidas();
  return imagen;
}

std::string FicheroPng(const ImagenPng& imagen) {
  static constexpr char kFirma[] = "\x89PNG\r\n\x1A\n";
  std::string png(kFirma, 8);
  std::string cabecera;
  PutBE32(cabecera, static_cast<std::uint32_t>(imagen.ancho));
  PutBE32(cabecera, static_cast<std::uint32_t>(imagen.alto));
  cabecera += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, PNG filters, no interlace
  Trozo(png, "IHDR", cabecera);
  Trozo(png, "IDAT", imagen.filas);
  Trozo(png, "IEND", std::string());
  return png;
}

}  // namespace pelrin
