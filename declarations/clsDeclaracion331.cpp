// Model 331: the year and period, no-activity, monthly-refund and
// variable-code rules, and the class's rule list. Both validation groups
// always run and no internet-filing rule applies.
#include "declarations/clsDeclaracion331.h"

#include <string>

#include "declarations/ReglasComunes.h"
#include "runtime/Text.h"

using namespace decl;

namespace {

constexpr char M[] = "DEC_331";

// Any of the twelve month letters, whatever the model text.
bool booPeriodoValido(const std::string&, const std::string& p_strPeriodo) {
  const std::string periodo = rt::UCase(rt::Trim(p_strPeriodo));
  for (const char* mes : {"E", "F", "M", "B", "Y", "J", "U", "G", "S", "O", "N", "D"})
    if (periodo == mes) return true;
  return false;
}

bool booValidarEjercicioModeloPeriodo(const Ambito& a) {
  return reglas::booValidarEjercicioPeriodo(a, titulos::kEjercicioModeloPeriodo, &booPeriodoValido);
}

bool booValidarSinActividad(const Ambito& a) { return reglas::booValidarSinActividad(a, M); }

// "377" when COD_VAR1 or COD_VAR2, trimmed, is "2" or "3" without a
// complementary return (reported once).
bool booValidarCodigoVariable(const Ambito& a) {
  return reglas::booValidarCodigoVariable(a, M, {"COD_VAR1", "COD_VAR2"});
}

bool booValidaciones331(const Ambito& a) {
  Regla r(a, titulos::kValidaciones331);
  booCorrer(r, &booValidarEjercicioModeloPeriodo);
  booCorrer(r, &booValidarSinActividad);
  const rt::Currency cero;
  // Nothing to refund unless the difference is negative and a maximum given.
  if (r.cuando([&] { return r.importe(M, "RES_DIF") >= cero || r.importe(M, "MAX_DEV").isZero(); }))
    r.informar(mensajes::m700);
  reglas::ComprobarAtribucion(r);  // 151, 152
  if (r.cuando([&] { return r.importe(M, "TOT_TOL").isZero(); })) r.informar(mensajes::m703);
  if (r.cuando([&] { return r.importe(M, "MAX_DEV").isZero(); })) r.informar(mensajes::m704);
  reglas::ComprobarCuotaAtribuible(r, M, "RES_DIF");  // 153
  if (r.cuando([&] {
        return r.marca(M, "DEV_ANT") && r.importe(M, "MAX_DEV") > cero && r.importe(M, "RES_DIF") < cero &&
               (r.importe(M, "DEV_TOL").isZero() || r.importe(M, "RES_DEV").isZero());
      }))
    r.informar(mensajes::m706);
  return r.ok();
}

// The rules of the general regime, then the variable codes.
std::vector<ReglaFn> ReglasConCodigoVariable() {
  std::vector<ReglaFn> lista = reglas::ReglasRegimenGeneral(&booValidaciones331);
  lista.push_back(&booValidarCodigoVariable);
  return lista;
}

}  // namespace

const DescripcionModelo& clsDeclaracion331::Descripcion() {
  static const DescripcionModelo descripcion{
      .objetoPropio = M,
      .ordenFIC = kObjetosDeclaracionPrimero,
      .reglas = ReglasConCodigoVariable(),
      .flujo = Flujo::Independiente,
  };
  return descripcion;
}

clsDeclaracion331::clsDeclaracion331() : clsDeclaracionBase(Descripcion()) {}
