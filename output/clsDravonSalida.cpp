/*
 * Stamps the entries of a run with the declaration number kept here, words them in one place, and
 * opens a declaration's values for the other output steps.
 */
#include "output/clsDravonSalida.h"

#include "runtime/Fault.h"
#include "runtime/Trap.h"

clsDravonSalida::clsDravonSalida() = default;
clsDravonSalida::~clsDravonSalida() = default;

void clsDravonSalida::intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion) {
  rt::Trap trap("Numero Declaración en Proceso");
  trap([&] { intNumeroDeclaracionProceso_ = p_intNumeroDeclaracion; });
}

std::string clsDravonSalida::strTextoMensaje(const decl::Mensaje& p_Mensaje) const {
  return decl::strTextoMensaje(clsGestorParametros, clsGestorMensajes, p_Mensaje);
}

void clsDravonSalida::Informar(const decl::Mensaje& p_Mensaje, const std::string& p_strDetalle,
                               const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores) {
  AgregarEntrada(p_Mensaje, strTextoMensaje(p_Mensaje) + p_strDetalle, p_strReferencia, p_colErrores);
}

// The number is read at the moment of the call, so it must be set before the declaration's first
// entry; until then entries carry 0.
void clsDravonSalida::AgregarEntrada(const decl::Mensaje& p_Mensaje, const std::string& p_strTexto,
                                     const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores) {
  decl::AgregarEntrada(clsGestorErrores, intNumeroDeclaracionProceso_, p_Mensaje, p_strTexto, p_strReferencia,
                       p_colErrores);
}

// Has no trap of its own: call it inside one, or after checking the store as strTablaFacturas
// does, or the fault leaves the step.
decl::ValoresDeclaracion clsDravonSalida::valores(const rt::CollectionRef& p_colValores) const {
  return decl::ValoresDeclaracion(rt::Required(clsGestorObjetos), p_colValores);
}
