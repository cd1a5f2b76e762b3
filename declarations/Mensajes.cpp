/*
 * Turns a message code into its text and files it as an error entry, both through managers the
 * caller hands in. The two steps are separate, so a caller can add detail to the text from
 * strTextoMensaje before passing it to AgregarEntrada.
 */
#include "declarations/Mensajes.h"

#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Fault.h"

namespace decl {

std::string strTextoMensaje(const std::shared_ptr<::clsGestorParametros>& p_GestorParametros,
                            const std::shared_ptr<::clsGestorMensajes>& p_GestorMensajes, const Mensaje& p_Mensaje) {
  // Checked before IDIOMA is read, so without a message manager the parameter manager is not asked
  // for anything.
  rt::Required(p_GestorMensajes);
  const std::string strIdioma = rt::Required(p_GestorParametros).strValor("IDIOMA");
  return p_GestorMensajes->strMensaje(p_Mensaje.codigo, strTipo(p_Mensaje.tipo), strIdioma);
}

void AgregarEntrada(const std::shared_ptr<::clsGestorErrores>& p_GestorErrores, std::int32_t p_intNumeroDeclaracion,
                    const Mensaje& p_Mensaje, const std::string& p_strTexto, const std::string& p_strReferencia,
                    const rt::CollectionRef& p_colErrores) {
  rt::Required(p_GestorErrores)
      .booAgregarError(p_intNumeroDeclaracion, p_Mensaje.codigo, strTipo(p_Mensaje.tipo), p_strTexto, p_strReferencia,
                       p_colErrores);
}

}  // namespace decl
