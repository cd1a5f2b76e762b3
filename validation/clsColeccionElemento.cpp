/*
 * Reads an item as a value, asking an object for its own through iValorPredeterminado.
 */
#include "validation/clsColeccionElemento.h"

#include <memory>

iValorPredeterminado::~iValorPredeterminado() = default;

namespace clsColeccionElemento {

bool booLeerValor(const rt::Variant& p_varElemento, rt::Variant& valor) {
  if (!p_varElemento.isObject()) {
    valor = p_varElemento;
    return true;
  }
  const rt::ObjectRef objeto = p_varElemento.toObject();
  // A null pointer casts to null, so an empty reference also ends in false.
  const auto* conValor = dynamic_cast<const iValorPredeterminado*>(objeto.get());
  if (conValor == nullptr) return false;
  valor = conValor->valorPredeterminado();
  return true;
}

}  // namespace clsColeccionElemento
