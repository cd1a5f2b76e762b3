// A process-wide store of one-bit images kept in memory, keyed by the path of
// the PNG file each was also written to. The barcode image builder and the
// print processor are separate libraries: the builder puts every symbol it
// writes here, and the printer takes the image from here instead of reading
// the file back. An image is held in the form both a PNG file and a PDF page
// take as they are: rows of one bit a pixel (0 black, 1 white, the first
// pixel in the high bit, each row padded to a whole byte), each row behind
// a filter byte of 0, the whole compressed as a zlib stream.
//
// The store holds only what was put in and not yet forgotten: the builder
// forgets its images when it is released, so the store does not grow with
// the returns of a run.
#pragma once

#include <memory>
#include <string>

#include "runtime/Export.h"

namespace rt {

struct OneBitImage {
  int width = 0;     // pixels
  int height = 0;    // pixels (rows)
  std::string rows;  // the zlib stream of the filtered rows
};

// Keeps the image under the path (replacing what the path had).
QUARNEL_API void StoreImage(const std::string& path, std::shared_ptr<const OneBitImage> image);
// The image kept under the path; null when the path has none.
QUARNEL_API std::shared_ptr<const OneBitImage> FindImage(const std::string& path);
// Drops the image kept under the path, if any.
QUARNEL_API void ForgetImage(const std::string& path);

}  // namespace rt
