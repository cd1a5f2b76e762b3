// Fixed-point currency: a signed 64-bit count of ten-thousandths (four
// decimals). Arithmetic that leaves the range raises fault 6 (overflow). No
// floating point is used on the money path except where a caller converts
// explicitly.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "runtime/Export.h"

namespace rt {

class QUARNEL_API Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  // Whole units (12 is 12.0000).
  static Currency fromLong(std::int64_t units);
  // Ten-thousandths (125000 is 12.5).
  static constexpr Currency fromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // Nearest ten-thousandth, ties to even; outside the range is fault 6.
  static Currency fromDouble(double value);
  // Reads plain number text: optional blanks, sign, digits, "." and up to
  // any number of decimals (rounded half to even at the fourth). Anything else
  // is fault 13; a value outside the range fault 6.
  static Currency parse(const std::string& text);

  static constexpr Currency max() { return fromRaw(INT64_MAX); }
  static constexpr Currency min() { return fromRaw(INT64_MIN); }

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const;
  // Whole units, ties to even (as a 64-bit number).
  std::int64_t roundToLong() const;
  // Plain text, "." as the decimal point, no trailing zeros ("12.5", "0",
  // "-0.0001").
  std::string toString() const;
  // Plain text with exactly four decimals ("12.5000").
  std::string toFixed4() const;

  constexpr bool isZero() const { return raw_ == 0; }

  Currency operator-() const;
  Currency& operator+=(Currency other);
  Currency& operator-=(Currency other);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  // Product rounded to four decimals, ties to even.
  friend QUARNEL_API Currency operator*(Currency a, Currency b);
  friend QUARNEL_API Currency operator*(Currency a, std::int64_t n);
  // Quotient as a double, as "/" gives.
  friend QUARNEL_API double operator/(Currency a, Currency b);

  friend constexpr auto operator<=>(Currency a, Currency b) = default;
  friend constexpr bool operator==(Currency a, Currency b) = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace rt
