// Code pages: strings hold Windows-1252 ("ANSI") text; data files may come in
// code page 850 ("OEM"). The two conversions map byte for byte through fixed
// tables and keep the length; a byte without a counterpart becomes "?".
#pragma once

#include <string>
#include <string_view>

#include "runtime/Export.h"

namespace rt {

QUARNEL_API std::string OemToAnsi(std::string_view oem);
QUARNEL_API std::string AnsiToOem(std::string_view ansi);
QUARNEL_API unsigned char OemToAnsiByte(unsigned char oem);
QUARNEL_API unsigned char AnsiToOemByte(unsigned char ansi);
// Windows-1252 text as UTF-8 (for the terminal only), and back; characters
// that Windows-1252 lacks become "?".
QUARNEL_API std::string AnsiToUtf8(std::string_view ansi);
QUARNEL_API std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace rt
