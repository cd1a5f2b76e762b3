#include "outside/carvow/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "runtime/Fault.h"
#include "runtime/System.h"
#include "runtime/TextFile.h"

namespace carvow {
namespace {

// Whether every pixel of the RGB rows is black or white (a barcode image).
bool EnBlancoYNegro(const std::vector<unsigned char>& rgb) {
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    const unsigned char v = rgb[i];
    if ((v != 0 && v != 0xFF) || rgb[i + 1] != v || rgb[i + 2] != v) return false;
  }
  return true;
}

// The RGB rows of a black and white picture as one-bit rows (1 white), each
// after the byte of PNG filter type None, as a one-bit picture holds them.
std::string FilasDeUnBit(const std::vector<unsigned char>& rgb, int ancho, int alto) {
  const std::size_t porFila = (static_cast<std::size_t>(ancho) + 7) / 8;
  std::string filas((porFila + 1) * static_cast<std::size_t>(alto), '\0');
  for (int y = 0; y < alto; ++y) {
    char* fila = &filas[(porFila + 1) * y + 1];
    for (int x = 0; x < ancho; ++x)
      if (rgb[(static_cast<std::size_t>(y) * ancho + x) * 3] != 0) fila[x >> 3] |= static_cast<char>(0x80 >> (x & 7));
  }
  return filas;
}

}  // namespace

ImagenRef LeerPng(const std::string& p_strRuta) {
  if (!rt::FileExists(p_strRuta)) rt::raise(rt::kFileNotFound, "No se encuentra la imagen " + p_strRuta);
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  const auto noEsPng = [&] {
    png_image_free(&png);
    rt::raise(rt::kFileNotFound, "La imagen " + p_strRuta + " no es una imagen PNG legible");
  };
  if (!png_image_begin_read_from_file(&png, rt::SystemPath(p_strRuta).c_str())) noEsPng();
  const bool alfa = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = alfa ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (png.width == 0 || png.height == 0 || png.width > 20000 || png.height > 20000) noEsPng();
  std::vector<unsigned char> pixeles(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixeles.data(), 0, nullptr)) noEsPng();

  auto imagen = std::make_shared<Imagen>();
  imagen->id = NuevoIdImagen();
  imagen->ancho = static_cast<int>(png.width);
  imagen->alto = static_cast<int>(png.height);
  if (!alfa) {
    if (EnBlancoYNegro(pixeles)) {
      imagen->unBit = true;
      imagen->datos = Comprimir(FilasDeUnBit(pixeles, imagen->ancho, imagen->alto));
    } else {
      imagen->datos = Comprimir(std::string_view(reinterpret_cast<const char*>(pixeles.data()), pixeles.size()));
    }
    return imagen;
  }
  // Colour and transparency apart: the page takes the transparency as a mask
  // of its own, left out when the picture is opaque all over.
  const std::size_t n = static_cast<std::size_t>(png.width) * png.height;
  std::string color(n * 3, '\0'), mascara(n, '\0');
  bool opaca = true;
  for (std::size_t i = 0; i < n; ++i) {
    std::memcpy(&color[i * 3], &pixeles[i * 4], 3);
    mascara[i] = static_cast<char>(pixeles[i * 4 + 3]);
    opaca = opaca && pixeles[i * 4 + 3] == 0xFF;
  }
  imagen->datos = Comprimir(color);
  if (!opaca) imagen->mascara = Comprimir(mascara);
  return imagen;
}

ImagenRef DeImagenUnBit(const rt::OneBitImage& p_imagen) {
  auto imagen = std::make_shared<Imagen>();
  imagen->id = NuevoIdImagen();
  imagen->ancho = p_imagen.width;
  imagen->alto = p_imagen.height;
  imagen->unBit = true;
  imagen->datos = p_imagen.rows;
  return imagen;
}

}  // namespace carvow
