#include "outside/carvow/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "runtime/Fault.h"
#include "runtime/System.h"
#include "runtime/TextFile.h"

namespace carvow {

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
    imagen->datos = Comprimir(std::string_view(reinterpret_cast<const char*>(pixeles.data()), pixeles.size()));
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
