// Typed reading of a collection of property values that the caller owns.
// The collection is shared, not copied: later changes by the caller are seen.
// A property is named by its key (a Variant holding text) or its 1-based
// position (a number).
//
// Propiedad and the typed readers pass their faults back to the caller;
// booExiste and booTieneValor never fault.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API clsColPropiedades : public rt::Object {
 public:
  // The collection to read; replaces any given before.
  void colPropiedades(const rt::CollectionRef& p_col);

  // The item read as a value (an object gives its own value). A missing key,
  // a position outside the collection, an object without a value of its own
  // (fault 438) or no collection given (fault 91) is a fault.
  rt::Variant Propiedad(const rt::Variant& p_varClave) const;
  // The value converted by the standard conversions when booTieneValor is
  // true, else "" or 0. A value that cannot be converted (fault 13) or that
  // overflows the type (fault 6) is a fault.
  std::string strPropiedad(const rt::Variant& p_varClave) const;
  std::int32_t lngPropiedad(const rt::Variant& p_varClave) const;
  std::int16_t intPropiedad(const rt::Variant& p_varClave) const;
  rt::Currency curPropiedad(const rt::Variant& p_varClave) const;
  double dblPropiedad(const rt::Variant& p_varClave) const;
  // True when Propiedad can read the item; its value then goes to
  // *p_varValor when given. False (and *p_varValor untouched) otherwise.
  bool booExiste(const rt::Variant& p_varClave, rt::Variant* p_varValor = nullptr) const;
  // True when the item can be read and is not empty; its value then goes to
  // *p_varValor when given.
  bool booTieneValor(const rt::Variant& p_varClave, rt::Variant* p_varValor = nullptr) const;

 private:
  rt::CollectionRef colPropiedades_;
};
