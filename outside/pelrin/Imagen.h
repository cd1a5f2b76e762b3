// The image of a PDF417 symbol as a PNG file of one bit a pixel: the rows
// drawn from the symbol's modules (one pixel a module at scale 0.5, two at
// scale 1, each row of modules as high as libzint's own bitmap draws it),
// each pixel row filtered as PNG filters rows, the filtered rows compressed
// once at zlib's fast level. A row like the one above it is filtered against
// it ("Up"): all zeros, which cost the compressor next to nothing.
#pragma once

#include <string>

struct zint_symbol;

namespace pelrin {

struct ImagenPng {
  int ancho = 0, alto = 0;  // pixels
  std::string filas;        // the zlib stream of the filtered rows (a PNG's IDAT data)
};

// The image of an encoded symbol (scale 0.5 or 1, no border, no blank space), drawn
// from its modules; false, with nothing drawn, for settings it does not
// draw. Pixels are the same as those ZBarcode_Buffer draws.
bool ImagenDeModulos(const zint_symbol& simbolo, ImagenPng& imagen);

// The image of a bitmap as ZBarcode_Buffer leaves it (one byte a pixel, '0'
// the background).
ImagenPng ImagenDeMapa(const unsigned char* mapa, int ancho, int alto);

// The bytes of a PNG file of the image: grey, one bit a pixel.
std::string FicheroPng(const ImagenPng& imagen);

}  // namespace pelrin
