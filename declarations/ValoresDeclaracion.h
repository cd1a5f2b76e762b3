// The one reader of a declaration's values: the rules, the record loading and
// the output steps read and write every value of a declaration here, by
// object name and property name, through the object store.
//
// A declaration value collection (or a declaration's internet data) holds one
// value collection per object, keyed by the object's name; the store converts
// each value to the type asked for. Every fault goes to the caller's trap: an
// object the declaration does not hold (fault 5), no collection (424), the
// store's own faults (an undefined property, a value of another type), and a
// store that answers that it did not read or write the value (fault 5 naming
// it): a value that was not read never stands in as its type's initial value.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"

class clsGestorObjetos;

namespace decl {

// The value collection of object p_strObjeto of the declaration.
rt::CollectionRef colObjeto(const rt::CollectionRef& p_Declaracion, const std::string& p_strObjeto);

// The value of property p_strPropiedad of object p_strObjeto, read from the
// object's value collection p_colObjeto and converted to the type of
// p_varTipo (a text, a currency, a 32-bit integer or a Boolean).
rt::Variant varLeer(clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colObjeto,
                    const std::string& p_strObjeto, const std::string& p_strPropiedad, rt::Variant p_varTipo);
// Stores p_varValor as that property's value.
void AsignarValor(clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colObjeto,
                  const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_varValor);

// The values of one declaration.
class ValoresDeclaracion {
 public:
  ValoresDeclaracion(clsGestorObjetos& p_GestorObjetos, rt::CollectionRef p_Declaracion);

  std::string texto(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  rt::Currency importe(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  std::int32_t entero(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  bool marca(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  void asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_varValor) const;
  // The value collection of one object of the declaration.
  rt::CollectionRef objeto(const std::string& p_strObjeto) const;

  clsGestorObjetos& gestor() const noexcept { return gestor_; }

 private:
  clsGestorObjetos& gestor_;
  rt::CollectionRef declaracion_;
};

}  // namespace decl
