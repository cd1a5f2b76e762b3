/*
 * Gives typed access to a declaration's values in two steps: colObjeto takes the object's value
 * collection out of the declaration, then varLeer or AsignarValor hands it to the store with the
 * object and property names. The class binds one store and one declaration to these free
 * functions. Its typed readers differ only in the initial value they pass, which selects the
 * conversion.
 */
#include "declarations/ValoresDeclaracion.h"

#include <utility>

#include "interfaces/clsGestorObjetos.h"
#include "runtime/Fault.h"

namespace decl {

rt::CollectionRef colObjeto(const rt::CollectionRef& p_Declaracion, const std::string& p_strObjeto) {
  rt::CollectionRef valores = rt::Required(p_Declaracion).Item(p_strObjeto).toCollection();
  // An entry can be present and still yield a null collection; stopping here lets callers use the
  // result untested.
  if (!valores) rt::raise(rt::kObjectRequired);
  return valores;
}

rt::Variant varLeer(clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colObjeto,
                    const std::string& p_strObjeto, const std::string& p_strPropiedad, rt::Variant p_varTipo) {
  // p_varTipo works both ways: its type on entry asks for the conversion, and the store's answer
  // replaces the content of this local copy.
  if (!p_GestorObjetos.booObtenerValor(p_strObjeto, p_strPropiedad, p_varTipo, p_colObjeto))
    rt::raise(rt::kInvalidCall, "No se ha podido leer " + p_strObjeto + "." + p_strPropiedad);
  return p_varTipo;
}

void AsignarValor(clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colObjeto,
                  const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_varValor) {
  if (!p_GestorObjetos.booAsignarValor(p_strObjeto, p_strPropiedad, p_varValor, p_colObjeto))
    rt::raise(rt::kInvalidCall, "No se ha podido escribir " + p_strObjeto + "." + p_strPropiedad);
}

// The store is held by plain reference, so it must outlive this object.
ValoresDeclaracion::ValoresDeclaracion(clsGestorObjetos& p_GestorObjetos, rt::CollectionRef p_Declaracion)
    : gestor_(p_GestorObjetos), declaracion_(std::move(p_Declaracion)) {}

std::string ValoresDeclaracion::texto(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(gestor_, objeto(p_strObjeto), p_strObjeto, p_strPropiedad, std::string()).toString();
}

rt::Currency ValoresDeclaracion::importe(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(gestor_, objeto(p_strObjeto), p_strObjeto, p_strPropiedad, rt::Currency()).toCurrency();
}

std::int32_t ValoresDeclaracion::entero(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(gestor_, objeto(p_strObjeto), p_strObjeto, p_strPropiedad, std::int32_t{0}).toLong();
}

bool ValoresDeclaracion::marca(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(gestor_, objeto(p_strObjeto), p_strObjeto, p_strPropiedad, false).toBool();
}

// Const although it writes: neither member is reassigned, and the store makes the change through
// the object's collection.
void ValoresDeclaracion::asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const rt::Variant& p_varValor) const {
  AsignarValor(gestor_, objeto(p_strObjeto), p_strObjeto, p_strPropiedad, p_varValor);
}

rt::CollectionRef ValoresDeclaracion::objeto(const std::string& p_strObjeto) const {
  return colObjeto(declaracion_, p_strObjeto);
}

}  // namespace decl
