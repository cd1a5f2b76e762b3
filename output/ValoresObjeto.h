// Typed reads and writes of one declaration's values through the object
// store, by object name and property name. The declaration (or internet
// data) collection holds one value collection per object, keyed by the
// object's name; every access goes through the store, which converts the
// value to the type asked for. Faults of the store (an object or property
// that is not defined, a collection that is missing) pass to the caller's
// trap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "interfaces/clsGestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/Variant.h"

namespace salida {

// The object a borrowed reference points to; fault 424 when it is not set,
// so that a missing manager or collection fails the step instead of the run.
template <class T>
T& Requerido(const std::shared_ptr<T>& p_objeto) {
  if (!p_objeto) rt::raise(rt::kObjectRequired);
  return *p_objeto;
}

class ValoresObjeto {
 public:
  ValoresObjeto(::clsGestorObjetos& p_gestor, rt::CollectionRef p_declaracion)
      : gestor_(p_gestor), declaracion_(std::move(p_declaracion)) {}

  std::string texto(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
    return leer(p_strObjeto, p_strPropiedad, rt::Variant{std::string()}).toString();
  }
  rt::Currency importe(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
    return leer(p_strObjeto, p_strPropiedad, rt::Variant{rt::Currency()}).toCurrency();
  }
  std::int32_t entero(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
    return leer(p_strObjeto, p_strPropiedad, rt::Variant{std::int32_t{0}}).toLong();
  }
  bool marca(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
    return leer(p_strObjeto, p_strPropiedad, rt::Variant{false}).toBool();
  }
  void asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_valor) const {
    gestor_.booAsignarValor(p_strObjeto, p_strPropiedad, p_valor, objeto(p_strObjeto));
  }

  // The value collection of one object.
  rt::CollectionRef objeto(const std::string& p_strObjeto) const {
    return Requerido(declaracion_).Item(p_strObjeto).toCollection();
  }

 private:
  rt::Variant leer(const std::string& p_strObjeto, const std::string& p_strPropiedad, rt::Variant p_valor) const {
    gestor_.booObtenerValor(p_strObjeto, p_strPropiedad, p_valor, objeto(p_strObjeto));
    return p_valor;
  }

  ::clsGestorObjetos& gestor_;
  rt::CollectionRef declaracion_;
};

}  // namespace salida
