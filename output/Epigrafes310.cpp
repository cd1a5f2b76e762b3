#include "output/Epigrafes310.h"

#include <string>

#include "conversions/lngPAN_MEM.h"
#include "driver/clsDravon.h"
#include "interfaces/clsGestorObjetos.h"
#include "output/ValoresObjeto.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

namespace salida {

constexpr char kTitulo[] = "booCargarEpigrafes";

namespace {

// The declaration's values; `importe` and `aCero` with one name reach a
// property of DEC_310.
class Valores : public ValoresObjeto {
 public:
  using ValoresObjeto::importe;
  using ValoresObjeto::ValoresObjeto;
  rt::Currency importe(const std::string& propiedad) const { return importe("DEC_310", propiedad); }
  void aCero(const std::string& propiedad) const { asignar("DEC_310", propiedad, rt::Currency()); }
};

std::string n(int fila) { return std::to_string(fila); }

}  // namespace

bool CargarEpigrafes310(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  Valores v(p_GestorObjetos, p_colDEC_Valores);

  // Simplified-regime row 1: an epigraph or amounts without module 1.
  if (trap.when([&] {
        return v.importe("MODULO_1_1").isZero() &&
               (!rt::Trim(v.texto("DEC_310", "EPIGRAFE_1")).empty() || !v.importe("IND_CORR_1").isZero() ||
                !v.importe("PORCEN_EPI_1").isZero());
      })) {
    trap([&] { v.asignar("DEC_310", "EPIGRAFE_1", std::string()); });
    trap([&] { v.aCero("IND_CORR_1"); });
    trap([&] { v.aCero("PORCEN_EPI_1"); });
    trap([&] { v.aCero("INGR_EPI_1"); });
  }

  // Agricultural rows: a description or amounts without quarterly income.
  // The descriptions stay; only the third row's payment on account goes
  // too, unless that row gathers several activities ("VARIAS").
  for (int fila = 1; fila <= 3; ++fila) {
    if (!trap.when([&] {
          return v.importe("INGR_TRIM_" + n(fila)).isZero() &&
                 (!rt::Trim(v.texto("DECLARACION", "ACTIVIDAD_" + n(fila))).empty() ||
                  !v.importe("IND_CUOTA_" + n(fila)).isZero() || !v.importe("PORCEN_ACT_" + n(fila)).isZero());
        }))
      continue;
    trap([&] { v.aCero("IND_CUOTA_" + n(fila)); });
    trap([&] { v.aCero("PORCEN_ACT_" + n(fila)); });
    if (fila == 3 && trap.when([&] { return rt::UCase(rt::Trim(v.texto("DECLARACION", "ACTIVIDAD_3"))) != "VARIAS"; }))
      trap([&] { v.aCero("INGR_ACT_3"); });
  }

  // Section and code of every epigraph, the epigraph itself trimmed.
  for (int fila = 1; fila <= 6; ++fila) {
    std::string epigrafe, seccion, codigo;
    trap([&] { epigrafe = rt::Trim(v.texto("DEC_310", "EPIGRAFE_" + n(fila))); });
    if (!epigrafe.empty()) {
      seccion = epigrafe.substr(0, 1);
      codigo = epigrafe.substr(1);
    }
    trap([&] { v.asignar("DEC_310", "EPIGRAFE_" + n(fila), epigrafe); });
    trap([&] { v.asignar("DEC_310", "EPI_SEC_" + n(fila), seccion); });
    trap([&] { v.asignar("DEC_310", "EPI_COD_" + n(fila), codigo); });
  }
  return trap.ok();
}

bool CargarEpigrafesPDF310(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  Valores v(p_GestorObjetos, p_colDEC_Valores);
  for (int fila = 1; fila <= 6; ++fila) {
    trap([&] {
      const std::string codigo = rt::Trim(v.texto("DEC_310", "EPI_COD_" + n(fila)));
      const std::int32_t numero = codigo.empty() ? 0 : FuncConversionYColecciones::lngPAN_MEM(codigo);
      v.asignar("DEC_310", "EPIGRAFE_PDF_" + n(fila), numero);
    });
  }
  return trap.ok();
}

}  // namespace salida

// Without an object store there is nothing to work on: the fault is shown
// like any other and the step fails.
bool clsDravon::booCargarEpigrafes310(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(salida::kTitulo);
  bool correcto = false;
  trap([&] { correcto = salida::CargarEpigrafes310(salida::Requerido(clsGestorObjetos), p_colDEC_Valores); });
  return correcto;
}

bool clsDravon::booCargarEpigrafesPDF310(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(salida::kTitulo);
  bool correcto = false;
  trap([&] { correcto = salida::CargarEpigrafesPDF310(salida::Requerido(clsGestorObjetos), p_colDEC_Valores); });
  return correcto;
}
