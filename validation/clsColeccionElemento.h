// How an object held in a keyed collection is read as a value. An object
// that has a value of its own (a "default member") implements
// iValorPredeterminado; reading the item then gives that value. An object
// without one has no value: clsColeccion hands back the reference itself,
// clsColPropiedades raises fault 438.
#pragma once

#include "runtime/Export.h"
#include "runtime/Variant.h"

class QUARNEL_API iValorPredeterminado {
 public:
  virtual ~iValorPredeterminado();
  // The object's value when it is read as a value.
  virtual rt::Variant valorPredeterminado() const = 0;
};

namespace clsColeccionElemento {

// True when the item is a plain value or an object with a value of its own;
// `valor` then receives that value. False for an object without one (`valor`
// is left unchanged). A fault of the object's own reader reaches the caller.
QUARNEL_API bool booLeerValor(const rt::Variant& p_varElemento, rt::Variant& valor);

}  // namespace clsColeccionElemento
