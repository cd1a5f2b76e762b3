// Pictures of PNG files read with libpng and made ready for the pages.
#pragma once

#include <string>

#include "outside/carvow/Pdf.h"
#include "runtime/ImageStore.h"

namespace carvow {

// The picture of the PNG file at that path, compressed for the pages with a
// new id; fault 53 naming the file when it is missing or is no PNG picture.
// An opaque picture of black and white pixels alone (a barcode image) is a
// one-bit picture.
ImagenRef LeerPng(const std::string& p_strRuta);

// A one-bit image of the image store as a picture of the pages (the same
// compressed rows, no work).
ImagenRef DeImagenUnBit(const rt::OneBitImage& p_imagen);

}  // namespace carvow
