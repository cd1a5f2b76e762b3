// Text routines of the language runtime, over single-byte ANSI (Windows-1252)
// strings. Positions are 1-based as in the original language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.h"

namespace rt {

// Trimming removes spaces only (not tabs or line ends).
QUARNEL_API std::string Trim(std::string_view s);
QUARNEL_API std::string LTrim(std::string_view s);
QUARNEL_API std::string RTrim(std::string_view s);
// Removes spaces and tabs at both ends.
QUARNEL_API std::string TrimBlanks(std::string_view s);
// Letter case of Windows-1252, accented letters included.
QUARNEL_API std::string UCase(std::string_view s);
QUARNEL_API std::string LCase(std::string_view s);
QUARNEL_API char UCaseChar(char c);
// The byte UCaseChar gives, as a constant expression (for tables built when
// compiling): a-z and the accented small letters of Windows-1252 become
// capitals; every other byte stays as it is.
constexpr unsigned char UCaseByte(unsigned char u) {
  if (u >= 'a' && u <= 'z') return static_cast<unsigned char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<unsigned char>(u - 32);
  switch (u) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return u;
  }
}
QUARNEL_API char LCaseChar(char c);
QUARNEL_API bool EqualsNoCase(std::string_view a, std::string_view b);

// Left/Right/Mid never fault on lengths past the end; a negative length or a
// start below 1 is fault 5, as in the original runtime.
QUARNEL_API std::string Left(std::string_view s, std::int64_t n);
QUARNEL_API std::string Right(std::string_view s, std::int64_t n);
QUARNEL_API std::string Mid(std::string_view s, std::int64_t start);
QUARNEL_API std::string Mid(std::string_view s, std::int64_t start, std::int64_t n);

// 1-based position of `what` in `s` searching from `start`, 0 when absent.
// An empty `what` gives `start` (when start <= length + 1).
QUARNEL_API std::int64_t InStr(std::int64_t start, std::string_view s, std::string_view what, bool ignoreCase = false);
QUARNEL_API std::int64_t InStr(std::string_view s, std::string_view what);
// 1-based position of the last occurrence, 0 when absent.
QUARNEL_API std::int64_t InStrRev(std::string_view s, std::string_view what);
// Every occurrence replaced, left to right, no re-scanning of the inserted text.
QUARNEL_API std::string Replace(std::string_view s, std::string_view what, std::string_view with);

// The parts of a text between separators, untouched ("a||b" gives "a", "",
// "b"; "" gives one empty part). With maxParts above 0 the last part holds
// the rest of the text, separators included.
QUARNEL_API std::vector<std::string> Split(std::string_view s, char separator, std::size_t maxParts = 0);

QUARNEL_API std::string StringOf(std::int64_t n, char c);

QUARNEL_API bool IsDigit(char c);
// True when every character is a decimal digit (and there is at least one).
QUARNEL_API bool AllDigits(std::string_view s);

// The number a text begins with, read as the language's own number reader
// reads it: blanks, tabs and line feeds are passed over wherever they stand,
// then come an optional sign, digits, an optional "." with decimals and an
// optional exponent ("e" or "d", an optional sign, digits: "12e" reads as 12).
// "2,5" begins with 2 and "1.234" with 1.234: grouped display text is not one
// number.
struct QUARNEL_API LeadingNumber {
  bool found = false;  // false when the text does not begin with a number
  bool negative = false;
  std::string integerDigits;
  std::string decimalDigits;
  long long exponent = 0;  // saturates far beyond any useful value

  // True when every digit is "0" (also when there is no number).
  bool isZero() const noexcept;
  // The power of ten of the first significant digit ("1234" 3, "0.05" -2);
  // 0 for a zero.
  long long order() const noexcept;
  // The number as a double: 0 without a number, an infinity beyond the range.
  double value() const;
};
QUARNEL_API LeadingNumber ReadLeadingNumber(std::string_view text);

// Decimal text of a whole number.
QUARNEL_API std::string Str(std::int64_t n);
// Whole number right-aligned in `width` with leading zeros ("0000042").
QUARNEL_API std::string ZeroPad(std::int64_t n, int width);

}  // namespace rt
