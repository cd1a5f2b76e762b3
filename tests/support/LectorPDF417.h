// Test helper: reads the PDF417 symbol of a PNG image back to its bytes with
// zxing-cpp's reader (the image is loaded with cairo and given a white
// margin, as a printed page gives it).
#pragma once

#include <cairo.h>

#include <ZXing/ReadBarcode.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel::test {

struct LecturaPDF417 {
  bool leida = false;
  std::string bytes;
  int indice = -1;  // 0-based place in a Macro PDF417 sequence, -1 outside one
  int total = -1;
};

inline LecturaPDF417 LeerPDF417(const std::string& png) {
  LecturaPDF417 lectura;
  cairo_surface_t* imagen = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(imagen) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(imagen);
    return lectura;
  }
  cairo_surface_flush(imagen);
  const int ancho = cairo_image_surface_get_width(imagen);
  const int alto = cairo_image_surface_get_height(imagen);
  const int paso = cairo_image_surface_get_stride(imagen);
  const unsigned char* datos = cairo_image_surface_get_data(imagen);
  const int margen = 20;
  const int anchoTotal = ancho + 2 * margen;
  const int altoTotal = alto + 2 * margen;
  std::vector<std::uint8_t> gris(static_cast<std::size_t>(anchoTotal) * altoTotal, 255);
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      const unsigned char* p = datos + y * paso + x * 4;  // B, G, R, X (native order)
      const int nivel = (p[0] + p[1] + p[2]) / 3;
      gris[static_cast<std::size_t>(y + margen) * anchoTotal + (x + margen)] = static_cast<std::uint8_t>(nivel);
    }
  }
  cairo_surface_destroy(imagen);
  ZXing::DecodeHints pistas;
  pistas.setFormats(ZXing::BarcodeFormat::PDF417);
  pistas.setTryHarder(true);
  ZXing::Result resultado =
      ZXing::ReadBarcode(ZXing::ImageView(gris.data(), anchoTotal, altoTotal, ZXing::ImageFormat::Lum), pistas);
  if (!resultado.isValid()) return lectura;
  lectura.leida = true;
  const ZXing::ByteArray& bytes = resultado.bytes();
  lectura.bytes.assign(bytes.begin(), bytes.end());
  lectura.indice = resultado.sequenceIndex();
  lectura.total = resultado.sequenceSize();
  return lectura;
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

}  // namespace quarnel::test
