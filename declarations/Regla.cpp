/*
 * Starts a rule, reports its findings and carries the outcome of a called rule into the calling
 * one. The reference set at the start goes into each entry, and the trap gathers both faults and
 * failures for ok().
 */
#include "declarations/Regla.h"

#include "runtime/Fault.h"

namespace decl {

bool booCorrer(Regla& p_Regla, ReglaFn p_Llamada) {
  const bool correcto = p_Regla.valor([&] { return p_Llamada(p_Regla.ambito()); }, false);
  // Needed for a called rule that returns false without a fault, since valor() fails the calling
  // rule only on a fault.
  if (!correcto) p_Regla.fallar();
  return correcto;
}

Regla::Regla(const Ambito& p_Ambito, std::string p_strTitulo)
    : ValoresDeclaracion(p_Ambito.objetos, p_Ambito.valores), ambito_(p_Ambito), trap_(std::move(p_strTitulo)) {
  trap_([&] { referencia_ = texto("DECLARACION", "REF_DECL"); });
}

Regla::Regla(const Ambito& p_Ambito, std::string p_strTitulo, std::string p_strReferencia)
    : ValoresDeclaracion(p_Ambito.objetos, p_Ambito.valores),
      ambito_(p_Ambito),
      trap_(std::move(p_strTitulo)),
      referencia_(std::move(p_strReferencia)) {}

void Regla::informar(const Mensaje& p_Mensaje, const std::string& p_strDetalle) {
  trap_([&] {
    const iDeclaracion& modelo = ambito_.modelo;
    // Checked first, so no text is fetched when there is nowhere to file it.
    rt::Required(modelo.clsGestorErrores);
    const std::string texto =
        strTextoMensaje(modelo.clsGestorParametros, modelo.clsGestorMensajes, p_Mensaje) + p_strDetalle;
    AgregarEntrada(modelo.clsGestorErrores, ambito_.numero, p_Mensaje, texto, referencia_, ambito_.errores);
  });
  if (p_Mensaje.tipo == Tipo::GRV) trap_.fail();
}

}  // namespace decl
