// The epigraph preparation of models 310 (Epigrafes310.cpp) and 391
// (Epigrafes391.cpp): the pure helper both use.
#pragma once

#include <cstdint>
#include <string>

namespace salida {

// The whole number the barcode record carries for an epigraph's code: 0 for
// a blank text, else the number the trimmed text begins with
// (lngPAN_MEM, which shows its own box for a number beyond 32 bits and then
// gives 0).
std::int32_t lngNumeroPDF(const std::string& p_strTexto);

}  // namespace salida
