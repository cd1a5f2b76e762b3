#include "runtime/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace rt {

namespace {

// Reads number text (blanks around allowed, "." decimal point, exponent
// allowed); fault 13 when it is not a number.
double parseNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) raise(kTypeMismatch);
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars accepts a leading "-" but no "+", so the plus is stepped over by hand.
  if (*first == '+') ++first;
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // The whole text has to be used up: "12abc" stops at "a" and faults.
  if (error != std::errc() || end != last) raise(kTypeMismatch);
  return value;
}

std::int64_t roundHalfEven(double value, double lo, double hi) {
  // NaN compares false with both limits, so it would pass the range test and reach the cast.
  if (!std::isfinite(value)) raise(kOverflow);
  // Rounding comes before the range test: for a 32-bit target 2147483647.4 fits, but 2147483647.5
  // becomes 2147483648 and faults.
  const double r = std::nearbyint(value);
  if (r < lo || r > hi) raise(kOverflow);
  return static_cast<std::int64_t>(r);
}

}  // namespace

bool Variant::isNumeric() const {
  switch (type()) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Long:
    case Type::Double:
    case Type::Currency: return true;
    default: return false;
  }
}

std::string Variant::toString() const {
  switch (type()) {
    case Type::Empty: return std::string();
    case Type::Boolean: return *get<bool>() ? "True" : "False";
    case Type::Integer: return std::to_string(*get<std::int16_t>());
    case Type::Long: return std::to_string(*get<std::int32_t>());
    case Type::Double: {
      char buffer[64];
      // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". From 1E+15 on the
      // exponent form appears.
      std::snprintf(buffer, sizeof buffer, "%.15G", *get<double>());
      return buffer;
    }
    case Type::Currency: return get<rt::Currency>()->toString();
    case Type::Date: return get<rt::Date>()->generalForm();
    case Type::String: return *get<std::string>();
    case Type::Object: break;
  }
  raise(kTypeMismatch);
}

double Variant::toDouble() const {
  switch (type()) {
    case Type::Empty: return 0;
    // True counts as -1, and toLong and toInteger inherit that through this method.
    case Type::Boolean: return *get<bool>() ? -1 : 0;
    case Type::Integer: return *get<std::int16_t>();
    case Type::Long: return *get<std::int32_t>();
    case Type::Double: return *get<double>();
    case Type::Currency: return get<rt::Currency>()->toDouble();
    case Type::String: return parseNumber(*get<std::string>());
    default: break;
  }
  raise(kTypeMismatch);
}

rt::Currency Variant::toCurrency() const {
  switch (type()) {
    case Type::Empty: return rt::Currency();
    case Type::Boolean: return rt::Currency::fromLong(*get<bool>() ? -1 : 0);
    case Type::Integer: return rt::Currency::fromLong(*get<std::int16_t>());
    case Type::Long: return rt::Currency::fromLong(*get<std::int32_t>());
    case Type::Double: return rt::Currency::fromDouble(*get<double>());
    case Type::Currency: return *get<rt::Currency>();
    case Type::String: {
      const std::string& s = *get<std::string>();
      try {
        return rt::Currency::parse(s);
      } catch (const Fault& f) {
        // Only a type mismatch earns the second reading as a double; other faults, such as an
        // overflow, go on to the caller.
        if (f.number() != kTypeMismatch) throw;
      }
      return rt::Currency::fromDouble(parseNumber(s));
    }
    default: break;
  }
  raise(kTypeMismatch);
}

std::int32_t Variant::toLong() const {
  switch (type()) {
    case Type::Integer: return *get<std::int16_t>();
    case Type::Long: return *get<std::int32_t>();
    case Type::Currency: {
      const std::int64_t v = get<rt::Currency>()->roundToLong();
      if (v < INT32_MIN || v > INT32_MAX) raise(kOverflow);
      return static_cast<std::int32_t>(v);
    }
    default: return static_cast<std::int32_t>(roundHalfEven(toDouble(), INT32_MIN, INT32_MAX));
  }
}

std::int16_t Variant::toInteger() const {
  const std::int32_t v = toLong();
  if (v < INT16_MIN || v > INT16_MAX) raise(kOverflow);
  return static_cast<std::int16_t>(v);
}

bool Variant::toBool() const {
  switch (type()) {
    case Type::Empty: return false;
    case Type::Boolean: return *get<bool>();
    case Type::String: {
      const std::string& s = *get<std::string>();
      const std::string t = Trim(s);
      if (EqualsNoCase(t, "True")) return true;
      if (EqualsNoCase(t, "False")) return false;
      return parseNumber(s) != 0;
    }
    case Type::Currency: return !get<rt::Currency>()->isZero();
    default: return toDouble() != 0;
  }
}

rt::Date Variant::toDate() const {
  if (const rt::Date* d = get<rt::Date>()) return *d;
  raise(kTypeMismatch);
}

ObjectRef Variant::toObject() const {
  if (const ObjectRef* o = get<ObjectRef>()) return *o;
  raise(kObjectRequired);
}

std::shared_ptr<Collection> Variant::toCollection() const {
  if (const ObjectRef* o = get<ObjectRef>()) {
    // The cast of an empty reference gives null, so that faults just like an object of another
    // class.
    if (auto c = std::dynamic_pointer_cast<Collection>(*o)) return c;
  }
  raise(kTypeMismatch);
}

}  // namespace rt
