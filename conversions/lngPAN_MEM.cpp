#include "conversions/lngPAN_MEM.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "runtime/Fault.h"
#include "runtime/Trap.h"

namespace FuncConversionYColecciones {

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a text, split into its pieces.
struct NumberText {
  bool negative = false;
  std::string integerDigits;
  std::string decimalDigits;
  long long exponent = 0;  // saturates far beyond any useful value
};

// Reads the leading number the way the language's own number reader does:
// blanks, tabs and line feeds are dropped wherever they stand, then the
// longest prefix that forms a number is taken. False when there is none.
bool readLeadingNumber(const std::string& text, NumberText& out) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (!isSkipped(c)) s.push_back(c);
  }

  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    out.negative = s[i] == '-';
    ++i;
  }
  while (i < s.size() && isDigit(s[i])) out.integerDigits.push_back(s[i++]);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) out.decimalDigits.push_back(s[i++]);
  }
  if (out.integerDigits.empty() && out.decimalDigits.empty()) return false;

  // An exponent counts only when a digit follows its letter and optional
  // sign: "12e" reads as 12.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) negativeExponent = s[j++] == '-';
    long long exponent = 0;
    std::size_t firstDigit = j;
    while (j < s.size() && isDigit(s[j])) {
      if (exponent < 1000000) exponent = exponent * 10 + (s[j] - '0');
      ++j;
    }
    if (j > firstDigit) out.exponent = negativeExponent ? -exponent : exponent;
  }
  return true;
}

// The power of ten of the number's first significant digit ("1234" is 3,
// "0.05" is -2); false when every digit is zero.
bool decimalOrder(const NumberText& n, long long& order) {
  std::size_t firstInteger = n.integerDigits.find_first_not_of('0');
  if (firstInteger != std::string::npos) {
    order = static_cast<long long>(n.integerDigits.size() - firstInteger) - 1 + n.exponent;
    return true;
  }
  std::size_t firstDecimal = n.decimalDigits.find_first_not_of('0');
  if (firstDecimal != std::string::npos) {
    order = -static_cast<long long>(firstDecimal) - 1 + n.exponent;
    return true;
  }
  return false;
}

// The number brought to the nearest whole number, ties to the even one;
// outside the 32-bit range is fault 6.
std::int32_t toLong(const NumberText& n) {
  long long order = 0;
  if (!decimalOrder(n, order)) return 0;
  if (order >= 10) rt::raise(rt::kOverflow);  // at least 10^10
  if (order < -2) return 0;                   // below 0.01: rounds to zero

  // Within these bounds the number is an ordinary double.
  std::string number = n.negative ? "-" : "";
  number += n.integerDigits.empty() ? "0" : n.integerDigits;
  if (!n.decimalDigits.empty()) number += "." + n.decimalDigits;
  number += "e" + std::to_string(n.exponent);
  double value = 0.0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc()) rt::raise(rt::kOverflow);

  double rounded = std::nearbyint(value);  // the default mode rounds ties to even
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) rt::raise(rt::kOverflow);
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::int32_t lngPAN_MEM(const std::string& text) {
  rt::Trap trap("PAN->MEM (long)");
  return trap.value<std::int32_t>(
      [&] {
        NumberText n;
        if (!readLeadingNumber(text, n)) return std::int32_t{0};
        return toLong(n);
      },
      0);
}

}  // namespace FuncConversionYColecciones
