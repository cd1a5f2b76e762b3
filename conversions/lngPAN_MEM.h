// Whole numbers from display or file text. Kept in a file of its own because
// the filing library compiles this one routine into itself to read the whole
// numbers of its element layout; it depends on the runtime only.
#pragma once

#include <cstdint>
#include <string>

namespace FuncConversionYColecciones {

// The leading decimal number of `text` (blanks, tabs and line feeds anywhere
// are skipped; optional sign, digits, one "." with decimals, optional
// exponent), brought to the nearest whole number with ties to the even one.
// "2,5" gives 2 and "1.234" gives 1: grouped display text is not a whole
// number. A text without a number gives 0. A number outside the 32-bit range
// is shown in a box titled "PAN->MEM (long)" and gives 0.
std::int32_t lngPAN_MEM(const std::string& text);

}  // namespace FuncConversionYColecciones
