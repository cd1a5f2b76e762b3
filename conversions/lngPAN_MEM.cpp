#include "conversions/lngPAN_MEM.h"

#include <cmath>
#include <string>

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace FuncConversionYColecciones {

namespace {

// The number brought to the nearest whole number, ties to the even one;
// outside the 32-bit range is fault 6.
std::int32_t toLong(const rt::LeadingNumber& n) {
  if (n.isZero()) return 0;
  const long long order = n.order();
  if (order >= 10) rt::raise(rt::kOverflow);  // at least 10^10
  if (order < -2) return 0;                   // below 0.01: rounds to zero
  // Within these bounds the number is an ordinary double.
  const double rounded = std::nearbyint(n.value());  // the default mode rounds ties to even
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) rt::raise(rt::kOverflow);
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::int32_t lngPAN_MEM(const std::string& text) {
  rt::Trap trap("PAN->MEM (long)");
  return trap.value<std::int32_t>([&] { return toLong(rt::ReadLeadingNumber(text)); }, 0);
}

}  // namespace FuncConversionYColecciones
