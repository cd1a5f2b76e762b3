/*
 * Cuts, trims, recases, searches, splits and pads single-byte text, and reads the number a text
 * begins with. Arguments come in as views and results go out as newly built strings, with no state
 * kept between calls. Positions are 1-based outside and turned into 0-based offsets inside; bad
 * signed arguments raise kInvalidCall before they become unsigned sizes. Number reading has two
 * stages: ReadLeadingNumber collects sign, digits and exponent as they were written, then
 * LeadingNumber's own methods work out zero, magnitude or a double from them.
 */
#include "runtime/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "runtime/Fault.h"

namespace rt {

std::string LTrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

// RTrim's temporary string lives until the whole expression ends, so the view LTrim reads stays
// valid.
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string TrimBlanks(std::string_view s) {
  std::size_t a = 0;
  std::size_t b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

char UCaseChar(char c) { return static_cast<char>(UCaseByte(static_cast<unsigned char>(c))); }

char LCaseChar(char c) {
  // Plain char may be signed, which would make accented letters negative and miss the range tests
  // below.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // Capitals here sit 32 below their small letters. 0xD7 is the multiplication sign, and 0xDF (ß)
  // is outside the range because it has no capital in this code page.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

std::string UCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UCaseChar(c);
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LCaseChar(c);
  return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Case pairs are one byte each, so texts of different length can't match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UCaseChar(a[i]) != UCaseChar(b[i])) return false;
  }
  return true;
}

std::string Left(std::string_view s, std::int64_t n) {
  if (n < 0) raise(kInvalidCall);
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string Right(std::string_view s, std::int64_t n) {
  if (n < 0) raise(kInvalidCall);
  const std::size_t k = static_cast<std::size_t>(n);
  // The size test comes first because s.size() - k is unsigned and would wrap for a k beyond the
  // length.
  return k >= s.size() ? std::string(s) : std::string(s.substr(s.size() - k));
}

std::string Mid(std::string_view s, std::int64_t start) {
  if (start < 1) raise(kInvalidCall);
  const std::size_t from = static_cast<std::size_t>(start - 1);
  // substr throws when its offset is past the end, so a start beyond the text is answered here
  // with an empty string.
  return from >= s.size() ? std::string() : std::string(s.substr(from));
}

std::string Mid(std::string_view s, std::int64_t start, std::int64_t n) {
  if (start < 1 || n < 0) raise(kInvalidCall);
  const std::size_t from = static_cast<std::size_t>(start - 1);
  return from >= s.size() ? std::string() : std::string(s.substr(from, static_cast<std::size_t>(n)));
}

std::int64_t InStr(std::int64_t start, std::string_view s, std::string_view what, bool ignoreCase) {
  if (start < 1) raise(kInvalidCall);
  const std::size_t from = static_cast<std::size_t>(start - 1);
  // An offset equal to the length still goes on: with "abc" and an empty `what`, start 4 gives 4
  // and start 5 gives 0.
  if (from > s.size()) return 0;
  if (what.empty()) return start;
  if (!ignoreCase) {
    const std::size_t p = s.find(what, from);
    return p == std::string_view::npos ? 0 : static_cast<std::int64_t>(p + 1);
  }
  // Adding on the left avoids s.size() - what.size(), which would wrap when `what` is the longer.
  for (std::size_t p = from; p + what.size() <= s.size(); ++p) {
    if (EqualsNoCase(s.substr(p, what.size()), what)) return static_cast<std::int64_t>(p + 1);
  }
  return 0;
}

std::int64_t InStr(std::string_view s, std::string_view what) { return InStr(1, s, what); }

std::int64_t InStrRev(std::string_view s, std::string_view what) {
  if (what.empty()) return static_cast<std::int64_t>(s.size());
  const std::size_t p = s.rfind(what);
  return p == std::string_view::npos ? 0 : static_cast<std::int64_t>(p + 1);
}

std::string Replace(std::string_view s, std::string_view what, std::string_view with) {
  // An empty `what` would be found at `from` each time without moving it on, and the loop would
  // never end.
  if (what.empty()) return std::string(s);
  std::string r;
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = s.find(what, from);
    if (p == std::string_view::npos) break;
    r.append(s.substr(from, p - from));
    r.append(with);
    // The search resumes after the match in the source text: "aaa" with "aa" replaced by "a" gives
    // "aa".
    from = p + what.size();
  }
  r.append(s.substr(from));
  return r;
}

std::vector<std::string> Split(std::string_view s, char separator, std::size_t maxParts) {
  std::vector<std::string> parts;
  // One allocation for the list: the parts are counted first.
  std::size_t count = static_cast<std::size_t>(std::count(s.begin(), s.end(), separator)) + 1;
  if (maxParts > 0) count = std::min(count, maxParts);
  parts.reserve(count);
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(separator, start);
    // With maxParts 2, "a|b|c" gives "a" and then "b|c", as one part is already stored.
    if (at == std::string_view::npos || (maxParts > 0 && parts.size() + 1 == maxParts)) {
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, at - start));
    // After a final separator `start` equals the length, which substr accepts, so "a|" ends with
    // an empty part.
    start = at + 1;
  }
}

std::string StringOf(std::int64_t n, char c) {
  if (n < 0) raise(kInvalidCall);
  return std::string(static_cast<std::size_t>(n), c);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks are dropped before parsing, so "1 234" reads as 1234. A carriage return is kept and ends
// the number.
LeadingNumber ReadLeadingNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);

  LeadingNumber n;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
  while (i < s.size() && IsDigit(s[i])) n.integerDigits.push_back(s[i++]);
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) n.decimalDigits.push_back(s[i++]);
  }
  n.found = !n.integerDigits.empty() || !n.decimalDigits.empty();
  // A fresh result also drops a sign already read, as in "-abc".
  if (!n.found) return LeadingNumber{};

  // An exponent counts only when a digit follows its letter and sign.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) negativeExponent = s[j++] == '-';
    // Growth stops once the value reaches 1000000, so it can't pass 9999999 or overflow, while the
    // remaining digits are still consumed.
    long long exponent = 0;
    const std::size_t firstDigit = j;
    for (; j < s.size() && IsDigit(s[j]); ++j)
      if (exponent < 1000000) exponent = exponent * 10 + (s[j] - '0');
    if (j > firstDigit) n.exponent = negativeExponent ? -exponent : exponent;
  }
  return n;
}

bool LeadingNumber::isZero() const noexcept {
  return integerDigits.find_first_not_of('0') == std::string::npos &&
         decimalDigits.find_first_not_of('0') == std::string::npos;
}

// Leading zeros don't count: "0012e3" has four integer digits with the first significant one at
// index 2, so 4 - 2 - 1 + 3 gives 4.
long long LeadingNumber::order() const noexcept {
  const std::size_t firstInteger = integerDigits.find_first_not_of('0');
  if (firstInteger != std::string::npos)
    return static_cast<long long>(integerDigits.size() - firstInteger) - 1 + exponent;
  const std::size_t firstDecimal = decimalDigits.find_first_not_of('0');
  if (firstDecimal != std::string::npos) return -static_cast<long long>(firstDecimal) - 1 + exponent;
  return 0;
}

double LeadingNumber::value() const {
  // A zero returns early, so "-0" gives plain 0.0 and a huge exponent on zero digits never reaches
  // the conversion.
  if (!found || isZero()) return 0.0;
  std::string number = negative ? "-" : "";
  number += integerDigits.empty() ? "0" : integerDigits;
  if (!decimalDigits.empty()) number += "." + decimalDigits;
  // The exponent letter is always written as "e", since from_chars doesn't know the "d" form.
  number += "e" + std::to_string(exponent);
  double result = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
  (void)end;
  // from_chars reports too large and too small with the same error and leaves `result` unset, so
  // order() decides: "1e400" has order 400, "1e-400" has -400.
  if (error == std::errc::result_out_of_range) {
    // Beyond the range of a double: an infinity, or a zero far below it.
    result = order() > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) result = -result;
  }
  return result;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::string Str(std::int64_t n) { return std::to_string(n); }

std::string ZeroPad(std::int64_t n, int width) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // The width counts digits only and never cuts: -42 in width 5 gives "-00042", and 12345 in width
  // 3 stays whole.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return (n < 0 ? "-" : "") + digits;
}

}  // namespace rt
