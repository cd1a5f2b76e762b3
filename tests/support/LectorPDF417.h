// Test helper: reads PDF417 symbols back to their bytes with zxing-cpp's
// reader, from a PNG image (loaded with libpng and given a white margin, as
// a printed page gives it) or from a page of a PDF file drawn in grey by
// poppler.
#pragma once

#include <png.h>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/Poppler.h"
#include "tests/support/TestSupport.h"

namespace quarnel::test {

struct LecturaPDF417 {
  bool leida = false;
  std::string bytes;
  int indice = -1;  // 0-based place in a Macro PDF417 sequence, -1 outside one
  int total = -1;
  int nivel = -1;  // error-correction level
};

// A PNG file as grey levels, each pixel made `escala` pixels wide and high,
// with a white margin around it; false when it is no PNG picture.
struct ImagenGris {
  int ancho = 0, alto = 0;
  std::vector<std::uint8_t> pixeles;
};

inline bool CargarGris(const std::string& png, ImagenGris& imagen, int margen, int escala = 1) {
  png_image lector;
  std::memset(&lector, 0, sizeof lector);
  lector.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&lector, png.c_str())) return false;
  lector.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> gris(PNG_IMAGE_SIZE(lector));
  if (!png_image_finish_read(&lector, nullptr, gris.data(), 0, nullptr)) return false;
  const int ancho = static_cast<int>(lector.width), alto = static_cast<int>(lector.height);
  imagen.ancho = ancho * escala + 2 * margen;
  imagen.alto = alto * escala + 2 * margen;
  imagen.pixeles.assign(static_cast<std::size_t>(imagen.ancho) * imagen.alto, 255);
  for (int y = 0; y < alto * escala; ++y)
    for (int x = 0; x < ancho * escala; ++x)
      imagen.pixeles[static_cast<std::size_t>(y + margen) * imagen.ancho + margen + x] =
          gris[static_cast<std::size_t>(y / escala) * ancho + x / escala];
  return true;
}

inline LecturaPDF417 Lectura(const ZXing::Result& resultado) {
  LecturaPDF417 lectura;
  if (!resultado.isValid()) return lectura;
  lectura.leida = true;
  const ZXing::ByteArray& bytes = resultado.bytes();
  lectura.bytes.assign(bytes.begin(), bytes.end());
  lectura.indice = resultado.sequenceIndex();
  lectura.total = resultado.sequenceSize();
  const auto nivel = resultado.ecLevel();  // its digits, in a narrow or wide text
  if (!nivel.empty()) {
    lectura.nivel = 0;
    for (const auto c : nivel) lectura.nivel = lectura.nivel * 10 + static_cast<int>(c - '0');
  }
  return lectura;
}

inline ZXing::DecodeHints PistasPDF417() {
  ZXing::DecodeHints pistas;
  pistas.setFormats(ZXing::BarcodeFormat::PDF417);
  pistas.setTryHarder(true);
  return pistas;
}

// The symbol of a barcode image (one pixel a module), drawn three times as
// large with a white margin, as a printed page gives it.
inline LecturaPDF417 LeerPDF417(const std::string& png) {
  ImagenGris imagen;
  if (!CargarGris(png, imagen, 20, 3)) return {};
  return Lectura(ZXing::ReadBarcode(
      ZXing::ImageView(imagen.pixeles.data(), imagen.ancho, imagen.alto, ZXing::ImageFormat::Lum), PistasPDF417()));
}

// The bytes of a sequence of images, joined in the order given; "" when one
// of them cannot be read.
inline std::string LeerImagenesPDF417(const std::vector<std::string>& imagenes) {
  std::string bytes;
  for (const std::string& imagen : imagenes) {
    LecturaPDF417 lectura = LeerPDF417(imagen);
    if (!lectura.leida) return std::string();
    bytes += lectura.bytes;
  }
  return bytes;
}

// The resolution pages are drawn at to read their symbols: the forms place
// a symbol in its box whatever its size, and at 600 dpi a module of the
// widest symbol in the narrowest box is still three dots wide.
inline constexpr int kPppLectura = 600;

// Every PDF417 symbol of a page of the PDF file, drawn in grey at that
// resolution, in the order of their places in a Macro PDF417 sequence (a
// symbol outside one first).
inline std::vector<LecturaPDF417> LeerPDF417DePagina(const std::string& pdf, int pagina, int ppp = kPppLectura) {
  TempDir dir;
  const std::string png = dir.file("pagina.png");
  if (pintarPagina(pdf, pagina, ppp, png).codigo != 0) return {};
  ImagenGris imagen;
  if (!CargarGris(png, imagen, 0)) return {};
  std::vector<LecturaPDF417> lecturas;
  for (const ZXing::Result& r : ZXing::ReadBarcodes(
           ZXing::ImageView(imagen.pixeles.data(), imagen.ancho, imagen.alto, ZXing::ImageFormat::Lum), PistasPDF417()))
    if (r.isValid()) lecturas.push_back(Lectura(r));
  std::stable_sort(lecturas.begin(), lecturas.end(),
                   [](const LecturaPDF417& a, const LecturaPDF417& b) { return a.indice < b.indice; });
  return lecturas;
}

// The bytes of the symbols of a page joined in their sequence order; "" when
// the page shows none.
inline std::string LeerBytesDePagina(const std::string& pdf, int pagina) {
  std::string bytes;
  for (const LecturaPDF417& l : LeerPDF417DePagina(pdf, pagina)) bytes += l.bytes;
  return bytes;
}

// The bytes of the symbols of the first page of the file that shows any;
// "" when none does.
inline std::string LeerBytesDelPdf(const std::string& pdf, int paginas) {
  for (int pagina = 1; pagina <= paginas; ++pagina) {
    std::string bytes = LeerBytesDePagina(pdf, pagina);
    if (!bytes.empty()) return bytes;
  }
  return std::string();
}

}  // namespace quarnel::test
