// A value of any of the system's types, or a shared reference to an object.
// Conversions follow the language the system was written in: numbers and
// number text convert into each other, a conversion that cannot be made is
// fault 13 and one that leaves the target's range fault 6.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

namespace rt {

class Collection;

struct Empty {
  friend bool operator==(Empty, Empty) { return true; }
};

class QUARNEL_API Variant {
 public:
  enum class Type { Empty, Boolean, Integer, Long, Double, Currency, Date, String, Object };

  Variant() = default;
  Variant(Empty) {}
  Variant(bool v) : v_(v) {}
  Variant(std::int16_t v) : v_(v) {}
  Variant(std::int32_t v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(rt::Currency v) : v_(v) {}
  Variant(const rt::Date& v) : v_(v) {}
  Variant(std::string v) : v_(std::move(v)) {}
  Variant(const char* v) : v_(std::string(v)) {}
  Variant(ObjectRef v) : v_(std::move(v)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Variant(std::shared_ptr<T> v) : v_(ObjectRef(std::move(v))) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isEmpty() const { return type() == Type::Empty; }
  bool isObject() const { return type() == Type::Object; }
  bool isNumeric() const;  // Boolean, Integer, Long, Double or Currency

  // Conversions (fault 13 when impossible, fault 6 out of range).
  // Text: numbers in plain form with "." ("12.5"), Booleans "True"/"False",
  // dates in their general form, Empty "".
  std::string toString() const;
  bool toBool() const;             // text "True"/"False" or a number; 0 is false
  std::int16_t toInteger() const;  // rounded half to even
  std::int32_t toLong() const;     // rounded half to even
  double toDouble() const;
  rt::Currency toCurrency() const;
  rt::Date toDate() const;
  ObjectRef toObject() const;  // fault 424 unless an object (an empty reference allowed)
  // The referenced collection; fault 13 when the item is not one.
  std::shared_ptr<Collection> toCollection() const;

  // Direct access (no conversion); nullptr when of another type.
  template <class T>
  const T* get() const {
    return std::get_if<T>(&v_);
  }
  template <class T>
  T* get() {
    return std::get_if<T>(&v_);
  }

  friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

 private:
  std::variant<Empty, bool, std::int16_t, std::int32_t, double, rt::Currency, rt::Date, std::string, ObjectRef> v_;
};

}  // namespace rt
