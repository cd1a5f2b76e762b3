// The epigraph steps of a model-310 return among its derived values.
//
// booCargarEpigrafes310: simplified-regime row 1 and the three agricultural
// rows lose their amounts when their base amount is 0 but the row still
// holds something; then EPIGRAFE_1..6 are written back trimmed with their
// section EPI_SEC_n (first character) and code EPI_COD_n (the rest). The
// sixth row is never emptied, and ACTIVIDAD_1 of an emptied first
// agricultural row keeps its text: both reach the outputs as validation left
// them.
//
// booCargarEpigrafesPDF310: EPIGRAFE_PDF_n (n = 1..6) = the barcode number
// of EPI_COD_n.
//
// Both trap their faults under "booCargarEpigrafes": a fault shows its box,
// the step goes on with its next statement and returns false at the end; a
// fault while a row's emptying condition is evaluated empties the row.
// Neither reports anything to the error collection.
#include <string>

#include "output/Epigrafes.h"
#include "output/clsDravonSalida.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

namespace {

constexpr char kTitulo[] = "booCargarEpigrafes";
constexpr char M[] = "DEC_310";

std::string n(int fila) { return std::to_string(fila); }

}  // namespace

bool clsDravonSalida::booCargarEpigrafes310(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  // Without an object store there is nothing to work on.
  if (!trap([&] { valores(p_colDEC_Valores); })) return false;
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
  auto importe = [&](const std::string& propiedad) { return v.importe(M, propiedad); };
  auto aCero = [&](const std::string& propiedad) { v.asignar(M, propiedad, rt::Currency()); };

  // Simplified-regime row 1: an epigraph or amounts without module 1.
  if (trap.when([&] {
        return importe("MODULO_1_1").isZero() && (!rt::Trim(v.texto(M, "EPIGRAFE_1")).empty() ||
                                                  !importe("IND_CORR_1").isZero() || !importe("PORCEN_EPI_1").isZero());
      })) {
    trap([&] { v.asignar(M, "EPIGRAFE_1", std::string()); });
    trap([&] { aCero("IND_CORR_1"); });
    trap([&] { aCero("PORCEN_EPI_1"); });
    trap([&] { aCero("INGR_EPI_1"); });
  }

  // Agricultural rows: a description or amounts without quarterly income.
  // The descriptions stay; only the third row's payment on account goes
  // too, unless that row gathers several activities ("VARIAS").
  for (int fila = 1; fila <= 3; ++fila) {
    if (!trap.when([&] {
          return importe("INGR_TRIM_" + n(fila)).isZero() &&
                 (!rt::Trim(v.texto("DECLARACION", "ACTIVIDAD_" + n(fila))).empty() ||
                  !importe("IND_CUOTA_" + n(fila)).isZero() || !importe("PORCEN_ACT_" + n(fila)).isZero());
        }))
      continue;
    trap([&] { aCero("IND_CUOTA_" + n(fila)); });
    trap([&] { aCero("PORCEN_ACT_" + n(fila)); });
    if (fila == 3 && trap.when([&] { return rt::UCase(rt::Trim(v.texto("DECLARACION", "ACTIVIDAD_3"))) != "VARIAS"; }))
      trap([&] { aCero("INGR_ACT_3"); });
  }

  // Section and code of every epigraph, the epigraph itself trimmed.
  salida::SepararEpigrafes(trap, v, M, 6);
  return trap.ok();
}

bool clsDravonSalida::booCargarEpigrafesPDF310(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  if (!trap([&] { valores(p_colDEC_Valores); })) return false;
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
  for (int fila = 1; fila <= 6; ++fila)
    trap([&] { v.asignar(M, "EPIGRAFE_PDF_" + n(fila), salida::lngNumeroPDF(v.texto(M, "EPI_COD_" + n(fila)))); });
  return trap.ok();
}
