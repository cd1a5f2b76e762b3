#include "outside/pelrin/Imagen.h"

#include <zint.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

namespace pelrin {

namespace {

constexpr unsigned char kSinFiltro = 0;
constexpr unsigned char kFiltroArriba = 2;  // each byte less the one above it

// The fixed code of a deflate literal or length symbol.
struct CodigoFijo {
  std::uint16_t bits = 0;  // the code reversed, to go out lowest bit first
  std::uint8_t largo = 0;
};
// A length symbol, the first length it stands for and its extra bits.
struct Longitud {
  unsigned simbolo, base, extra;
};
constexpr std::uint16_t Invertir(unsigned v, int n) {
  unsigned r = 0;
  for (int i = 0; i < n; ++i) r |= ((v >> i) & 1u) << (n - 1 - i);
  return static_cast<std::uint16_t>(r);
}
constexpr std::array<CodigoFijo, 288> kCodigos = [] {
  std::array<CodigoFijo, 288> t{};
  for (unsigned v = 0; v < 288; ++v) {
    if (v < 144)
      t[v] = {Invertir(0x30 + v, 8), 8};
    else if (v < 256)
      t[v] = {Invertir(0x190 + v - 144, 9), 9};
    else if (v < 280)
      t[v] = {Invertir(v - 256, 7), 7};
    else
      t[v] = {Invertir(0xC0 + v - 280, 8), 8};
  }
  return t;
}();
// The length symbols from 257 to 284: the first length of each and its
// extra bits.
constexpr Longitud kLongitudes[] = {
    {257, 3, 0},  {258, 4, 0},  {259, 5, 0},   {260, 6, 0},   {261, 7, 0},   {262, 8, 0},   {263, 9, 0},
    {264, 10, 0}, {265, 11, 1}, {266, 13, 1},  {267, 15, 1},  {268, 17, 1},  {269, 19, 2},  {270, 23, 2},
    {271, 27, 2}, {272, 31, 2}, {273, 35, 3},  {274, 43, 3},  {275, 51, 3},  {276, 59, 3},  {277, 67, 4},
    {278, 83, 4}, {279, 99, 4}, {280, 115, 4}, {281, 131, 5}, {282, 163, 5}, {283, 195, 5}, {284, 227, 5},
};

// A zlib stream written as the bytes come, in one block of deflate's fixed
// codes: each byte a literal, but a run of one byte repeated, which is a copy
// of the byte before it. The rows of a symbol repeat little besides whole
// rows (those filtered against the row above, all zeros: runs), so this
// compresses them about as well as zlib's fast level, for a small part of
// the work (zlib also clears some 200 KB of tables for every stream).
class FlujoZlib {
 public:
  FlujoZlib() {
    salida_ = "\x78\x01";  // deflate, 32 KB window, fastest
    bits(1, 1);            // the last block
    bits(1, 2);            // fixed codes
  }
  void reservar(std::size_t bytes) { salida_.reserve(2 + bytes * 9 / 8 + 16); }

  // Appends the bytes, a run of four or more of one byte as a copy.
  void escribir(const unsigned char* datos, std::size_t n) {
    adler_ = adler32(adler_, datos, static_cast<uInt>(n));
    for (std::size_t i = 0; i < n;) {
      std::size_t igual = 1;
      while (i + igual < n && datos[i + igual] == datos[i]) ++igual;
      literal(datos[i]);
      if (igual >= 4) {
        copiar(igual - 1);
      } else {
        for (std::size_t k = 1; k < igual; ++k) literal(datos[i]);
      }
      i += igual;
    }
  }
  // Appends n zero bytes.
  void ceros(std::size_t n) {
    static constexpr unsigned char kCeros[256] = {};
    for (std::size_t hecho = 0; hecho < n;) {
      const std::size_t trozo = std::min(n - hecho, sizeof kCeros);
      adler_ = adler32(adler_, kCeros, static_cast<uInt>(trozo));
      hecho += trozo;
    }
    if (n == 0) return;
    literal(0);
    if (n >= 4) {
      copiar(n - 1);
    } else {
      for (std::size_t k = 1; k < n; ++k) literal(0);
    }
  }

  // The end of the block and the stream's checksum; the stream.
  std::string terminar() {
    codigo(256);
    if (nbits_ > 0) bits(0, 8 - nbits_);
    for (int i = 3; i >= 0; --i) salida_.push_back(static_cast<char>((adler_ >> (8 * i)) & 0xFF));
    return std::move(salida_);
  }

 private:
  // Appends `n` bits of `v`, the lowest first.
  void bits(std::uint32_t v, int n) {
    acumulado_ |= static_cast<std::uint64_t>(v) << nbits_;
    nbits_ += n;
    while (nbits_ >= 8) {
      salida_.push_back(static_cast<char>(acumulado_ & 0xFF));
      acumulado_ >>= 8;
      nbits_ -= 8;
    }
  }
  // The fixed code of a literal or length symbol (0 to 287), whose bits go
  // out from the highest.
  void codigo(unsigned simbolo) {
    const CodigoFijo c = kCodigos[simbolo];
    bits(c.bits, c.largo);
  }
  void literal(unsigned char b) { codigo(b); }
  // n copies (n >= 3) of the byte before: copies of 3 to 258 bytes at
  // distance 1.
  void copiar(std::size_t n) {
    while (n > 0) {
      std::size_t m = std::min<std::size_t>(n, 258);
      if (n - m > 0 && n - m < 3) m -= 3;  // what is left is a copy too
      longitud(static_cast<unsigned>(m));
      bits(0, 5);  // distance 1: code 0 of the fixed distance codes, no extra bits
      n -= m;
    }
  }
  // A copy length of 3 to 258: its symbol and extra bits.
  void longitud(unsigned m) {
    unsigned simbolo = 257, base = 3, extra = 0;
    if (m == 258) {
      simbolo = 285, base = 258, extra = 0;
    } else {
      for (const Longitud& l : kLongitudes) {
        if (m < l.base) break;
        simbolo = l.simbolo, base = l.base, extra = l.extra;
      }
    }
    codigo(simbolo);
    if (extra > 0) bits(m - base, static_cast<int>(extra));
  }

  std::string salida_;
  std::uint64_t acumulado_ = 0;
  int nbits_ = 0;
  uLong adler_ = adler32(0, nullptr, 0);
};

// The pixel rows of the image, one filter byte before each, compressed as
// they come.
class Filas {
 public:
  Filas(int ancho, int alto) : porFila_((static_cast<std::size_t>(ancho) + 7) / 8) {
    flujo_.reservar((porFila_ + 1) * static_cast<std::size_t>(alto));
  }
  std::size_t porFila() const { return porFila_; }

  // Appends a row (porFila() bytes); `igual` when it is the row above again.
  void anadir(const unsigned char* fila, bool igual) {
    if (igual && hay_) {
      const unsigned char filtro = kFiltroArriba;
      flujo_.escribir(&filtro, 1);
      flujo_.ceros(porFila_);
    } else {
      const unsigned char filtro = kSinFiltro;
      flujo_.escribir(&filtro, 1);
      flujo_.escribir(fila, porFila_);
    }
    hay_ = true;
  }

  // The zlib stream of the rows.
  std::string comprimidas() { return flujo_.terminar(); }

 private:
  std::size_t porFila_;
  bool hay_ = false;
  FlujoZlib flujo_;
};

// Eight modules (the first in the lowest bit, as libzint keeps them) as
// eight pixels each `kAncho` pixels wide (`T` holds 8 * kAncho bits), the
// first in the highest bit, white (1) where a module is not set.
template <class T, unsigned kAncho>
constexpr std::array<T, 256> PixelesDeModulos() {
  std::array<T, 256> t{};
  constexpr unsigned kModulo = (1u << kAncho) - 1;
  for (unsigned v = 0; v < 256; ++v) {
    unsigned p = 0;
    for (unsigned i = 0; i < 8; ++i) {
      if (((v >> i) & 1u) == 0) p |= kModulo << (kAncho * (7 - i));
    }
    t[v] = static_cast<T>(p);
  }
  return t;
}

constexpr std::array<std::uint16_t, 256> kPixelesDeModulos = PixelesDeModulos<std::uint16_t, 2>();
constexpr std::array<std::uint8_t, 256> kPixelDeModulos = PixelesDeModulos<std::uint8_t, 1>();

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
