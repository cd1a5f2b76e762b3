#include "declarations/Regla.h"

#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Fault.h"

namespace decl {

rt::CollectionRef colObjeto(const rt::CollectionRef& p_Declaracion, const std::string& p_strObjeto) {
  if (!p_Declaracion) rt::raise(rt::kObjectRequired);
  rt::CollectionRef valores = p_Declaracion->Item(p_strObjeto).toCollection();
  if (!valores) rt::raise(rt::kObjectRequired);
  return valores;
}

rt::Variant varLeer(clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                    const std::string& p_strObjeto, const std::string& p_strPropiedad, rt::Variant p_varTipo) {
  if (!p_GestorObjetos.booObtenerValor(p_strObjeto, p_strPropiedad, p_varTipo, colObjeto(p_Declaracion, p_strObjeto)))
    rt::raise(rt::kInvalidCall, "No se ha podido leer " + p_strObjeto + "." + p_strPropiedad);
  return p_varTipo;
}

bool booCorrer(Regla& p_Regla, ReglaFn p_Llamada) {
  const bool correcto = p_Regla.valor([&] { return p_Llamada(p_Regla.ambito()); }, false);
  if (!correcto) p_Regla.fallar();
  return correcto;
}

Regla::Regla(const Ambito& p_Ambito, std::string p_strTitulo) : ambito_(p_Ambito), trap_(std::move(p_strTitulo)) {
  trap_([&] { referencia_ = texto("DECLARACION", "REF_DECL"); });
}

Regla::Regla(const Ambito& p_Ambito, std::string p_strTitulo, std::string p_strReferencia)
    : ambito_(p_Ambito), trap_(std::move(p_strTitulo)), referencia_(std::move(p_strReferencia)) {}

void Regla::informar(const Mensaje& p_Mensaje, const std::string& p_strDetalle) {
  const std::string tipo = strTipo(p_Mensaje.tipo);
  trap_([&] {
    const iDeclaracion& modelo = ambito_.modelo;
    if (!modelo.clsGestorParametros || !modelo.clsGestorMensajes || !modelo.clsGestorErrores)
      rt::raise(rt::kObjectRequired);
    const std::string idioma = modelo.clsGestorParametros->strValor("IDIOMA");
    const std::string texto = modelo.clsGestorMensajes->strMensaje(p_Mensaje.codigo, tipo, idioma) + p_strDetalle;
    modelo.clsGestorErrores->booAgregarError(ambito_.numero, p_Mensaje.codigo, tipo, texto, referencia_,
                                             ambito_.errores);
  });
  if (p_Mensaje.tipo == Tipo::GRV) trap_.fail();
}

std::string Regla::texto(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(ambito_.objetos, ambito_.valores, p_strObjeto, p_strPropiedad, std::string()).toString();
}

rt::Currency Regla::importe(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(ambito_.objetos, ambito_.valores, p_strObjeto, p_strPropiedad, rt::Currency()).toCurrency();
}

std::int32_t Regla::entero(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(ambito_.objetos, ambito_.valores, p_strObjeto, p_strPropiedad, std::int32_t{0}).toLong();
}

bool Regla::marca(const std::string& p_strObjeto, const std::string& p_strPropiedad) const {
  return varLeer(ambito_.objetos, ambito_.valores, p_strObjeto, p_strPropiedad, false).toBool();
}

void Regla::asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                    const rt::Variant& p_varValor) const {
  if (!ambito_.objetos.booAsignarValor(p_strObjeto, p_strPropiedad, p_varValor, objeto(p_strObjeto)))
    rt::raise(rt::kInvalidCall, "No se ha podido escribir " + p_strObjeto + "." + p_strPropiedad);
}

rt::CollectionRef Regla::objeto(const std::string& p_strObjeto) const {
  return colObjeto(ambito_.valores, p_strObjeto);
}

}  // namespace decl
