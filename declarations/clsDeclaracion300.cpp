// Models 300, 320 and 330: the year and period, no-activity, variable-code,
// internet-filing and settlement rules of DEC_300, and the class's rule list.
#include "declarations/clsDeclaracion300.h"

#include <string>

#include "declarations/ReglasComunes.h"
#include "runtime/Text.h"

using namespace decl;

namespace {

constexpr char M[] = "DEC_300";

bool booUnoDe(const std::string& p_strValor, std::initializer_list<const char*> p_Valores) {
  for (const char* v : p_Valores)
    if (p_strValor == v) return true;
  return false;
}

// Model 300 is quarterly (the fourth quarter is not accepted); models 320
// and 330 are monthly from January to November. Other models are not tested.
bool booPeriodoValido(const std::string& p_strModelo, const std::string& p_strPeriodo) {
  if (p_strModelo == "300") return booUnoDe(rt::Trim(p_strPeriodo), {"1", "2", "3"});
  if (p_strModelo == "320" || p_strModelo == "330")
    return booUnoDe(rt::UCase(rt::Trim(p_strPeriodo)), {"E", "F", "M", "B", "Y", "J", "U", "G", "S", "O", "N"});
  return true;
}

bool booValidarEjercicioModeloPeriodo(const Ambito& a) {
  return reglas::booValidarEjercicioPeriodo(a, titulos::kEjercicioModeloPeriodo, &booPeriodoValido);
}

bool booValidarSinActividad(const Ambito& a) { return reglas::booValidarSinActividad(a, M); }

// "377" when COD_VAR, trimmed, is "2" or "3" without a complementary return.
bool booValidarCodigoVariable(const Ambito& a) { return reglas::booValidarCodigoVariable(a, M, {"COD_VAR"}); }

// Late-payment interest cannot be filed over the internet: "174" when
// INT_DEM is above zero, or COD_VAR is exactly "1" or "4" with VAR_VAL above
// zero. Finding and failure are one mark: any fault reports "174" as well.
bool booValidarPresentacionInternet(const Ambito& a) {
  Regla r(a, titulos::kPresentacionInternet);
  const rt::Currency cero;
  const bool hallazgo = r.cuando([&] {
    if (r.importe(M, "INT_DEM") > cero) return true;
    const std::string codigo = r.texto(M, "COD_VAR");
    return (codigo == "1" || codigo == "4") && r.importe(M, "VAR_VAL") > cero;
  });
  if (hallazgo || !r.ok()) r.informar(mensajes::m174);
  return r.ok();
}

bool booValidaciones300(const Ambito& a) {
  Regla r(a, titulos::kValidaciones300);
  booCorrer(r, &booValidarEjercicioModeloPeriodo);
  booCorrer(r, &booValidarSinActividad);
  booCorrer(r, &booValidarCodigoVariable);
  const rt::Currency cero;
  if (r.cuando([&] {
        return !r.importe(M, "COMPENSAR").isZero() &&
               (!r.importe(M, "INGRESAR").isZero() || !r.importe(M, "INT_DEM").isZero() ||
                !r.importe(M, "VAR_VAL").isZero() || !r.importe(M, "TOTAL").isZero());
      }))
    r.informar(mensajes::m157);
  reglas::ComprobarAtribucion(r);                       // 151, 152
  reglas::ComprobarCuotaAtribuible(r, M, "RESULTADO");  // 153
  if (r.cuando([&] {
        return r.importe(M, "RESULTADO") > cero &&
               (r.importe(M, "INGRESAR").isZero() || r.importe(M, "TOTAL").isZero()) && !r.marca(M, "SIN_ACT");
      }))
    r.informar(mensajes::m154);
  if (r.cuando([&] {
        return r.importe(M, "RESULTADO") < cero && (r.importe(M, "INGRESAR") > cero || r.importe(M, "TOTAL") > cero);
      }))
    r.informar(mensajes::m155);
  return r.ok();
}

}  // namespace

const DescripcionModelo& clsDeclaracion300::Descripcion() {
  static const DescripcionModelo descripcion{
      .objetoPropio = M,
      .internet = &booValidarPresentacionInternet,
      .reglas = reglas::ReglasRegimenGeneral(&booValidaciones300),
  };
  return descripcion;
}

clsDeclaracion300::clsDeclaracion300() : clsDeclaracionBase(Descripcion()) {}
