/*
 * Does currency arithmetic on a 64-bit count of ten-thousandths. Sums, products and parsed text
 * are worked out in 128 bits, rounded half to even where digits are lost, and narrowed back
 * through one range check that raises the overflow fault. Conversions from and to double and the
 * division operator are the places where floating point comes in.
 */
#include "runtime/Currency.h"

#include <cmath>
#include <string>

#include "runtime/Fault.h"

namespace rt {

namespace {

__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;

// Rounds a 128-bit quotient n / d (d > 0) to the nearest integer, ties to even.
int128 divRoundHalfEven(int128 n, int128 d) {
  // Division truncates toward zero, so the remainder decides the last step: 25/10 stays 2 (a tie,
  // already even), 35/10 becomes 4 and -35/10 becomes -4. The step takes its sign from n because q
  // can be 0, as in -7/10, which gives -1.
  int128 q = n / d;
  int128 r = n % d;
  if (r < 0) r = -r;
  const int128 twice = 2 * r;
  if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0) ? -1 : 1;
  return q;
}

Currency checked(int128 raw) {
  if (raw > INT64_MAX || raw < INT64_MIN) raise(kOverflow);
  return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

Currency Currency::fromLong(std::int64_t units) { return checked(static_cast<int128>(units) * kScale); }

Currency Currency::fromDouble(double value) {
  if (!std::isfinite(value)) raise(kOverflow);
  const double scaled = std::nearbyint(value * static_cast<double>(kScale));  // ties to even
  // The bound is 2^63 as a double. INT64_MAX has no exact double, so the upper test must refuse
  // equality, while -2^63 is exact and fits.
  if (scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18) raise(kOverflow);
  return fromRaw(static_cast<std::int64_t>(scaled));
}

Currency Currency::parse(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int128 whole = 0;
  bool digits = false;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i++] - '0');
    digits = true;
    // Checked at each digit, so that a long run of digits cannot overflow the 128-bit value
    // either.
    if (whole > static_cast<int128>(INT64_MAX)) raise(kOverflow);
  }
  int128 fraction = 0;
  int128 fractionScale = 1;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      // Past eighteen decimals the digits are still read and accepted but no longer counted, which
      // keeps fraction * kScale within 128 bits.
      if (fractionScale < static_cast<int128>(1000000000000000000LL)) {
        fraction = fraction * 10 + (text[i] - '0');
        fractionScale *= 10;
      }
      ++i;
      digits = true;
    }
  }
  while (i < n && text[i] == ' ') ++i;
  if (!digits || i != n) raise(kTypeMismatch);
  // For "1.00005" the fraction is 5 over 100000, which scales to 50000/100000, a tie that rounds
  // to 0, so raw is 10000. The sign is applied last, so the lowest value, whose magnitude exceeds
  // INT64_MAX, can still be read.
  int128 raw = whole * kScale + divRoundHalfEven(fraction * kScale, fractionScale);
  return checked(negative ? -raw : raw);
}

double Currency::toDouble() const { return static_cast<double>(raw_) / static_cast<double>(kScale); }

std::int64_t Currency::roundToLong() const { return static_cast<std::int64_t>(divRoundHalfEven(raw_, kScale)); }

std::string Currency::toFixed4() const {
  const bool negative = raw_ < 0;
  // Widened before the negation, because the lowest 64-bit value has no positive counterpart in 64
  // bits.
  uint128 magnitude = negative ? -static_cast<int128>(raw_) : static_cast<int128>(raw_);
  std::string whole = std::to_string(static_cast<unsigned long long>(magnitude / kScale));
  std::string fraction = std::to_string(static_cast<unsigned long long>(magnitude % kScale));
  // Restores leading zeros: a raw value of 5 has the fraction "5", padded to "0005" for "0.0005".
  fraction.insert(0, 4 - fraction.size(), '0');
  return (negative ? "-" : "") + whole + "." + fraction;
}

std::string Currency::toString() const {
  std::string s = toFixed4();
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

Currency Currency::operator-() const { return checked(-static_cast<int128>(raw_)); }

Currency& Currency::operator+=(Currency other) {
  *this = checked(static_cast<int128>(raw_) + other.raw_);
  return *this;
}

Currency& Currency::operator-=(Currency other) {
  *this = checked(static_cast<int128>(raw_) - other.raw_);
  return *this;
}

Currency operator*(Currency a, Currency b) {
  // The raw product carries the scale twice, so one is divided out: 1.5 * 2.5 is 15000 * 25000 =
  // 375000000, which gives 37500, or 3.75.
  return checked(divRoundHalfEven(static_cast<int128>(a.raw_) * b.raw_, Currency::kScale));
}

Currency operator*(Currency a, std::int64_t n) { return checked(static_cast<int128>(a.raw_) * n); }

double operator/(Currency a, Currency b) {
  if (b.raw_ == 0) raise(kDivisionByZero);
  return static_cast<double>(a.raw_) / static_cast<double>(b.raw_);
}

}  // namespace rt
