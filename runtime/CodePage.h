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
// The Windows-1252 text of UTF-8 text, exactly: false, and `ansi` left as it
// was, when the bytes are not valid UTF-8 or hold a character Windows-1252
// lacks (no "?" stands in for it).
QUARNEL_API bool Utf8ToAnsiExact(std::string_view utf8, std::string& ansi);
// True when the text holds bytes above 0x7F and every one of them belongs to
// a valid UTF-8 sequence: text saved as UTF-8 where Windows-1252 was meant
// (Windows-1252 text with an accented letter is hardly ever valid UTF-8).
QUARNEL_API bool LooksLikeUtf8(std::string_view text);
// The position of the first byte that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D), or npos when there is none.
QUARNEL_API std::size_t FindUndefinedAnsiByte(std::string_view text);

}  // namespace rt
