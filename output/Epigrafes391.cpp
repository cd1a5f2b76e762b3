// The epigraph steps of a model-391 return among its derived values.
//
// booCargarEpigrafes391: the first simplified-regime row loses EPIGRAFE_1,
// IND_CORR_1 and PORCENT_CUOTA_MIN_1 when MODULO_1_1 is zero but the row
// still holds something, and the first agricultural row loses
// DECLARACION.ACTIVIDAD_1, IND_CUOTA_1 and CUOTA_SOPORT_AG_1 when
// VOL_INGR_ACT_1 is zero (its epigraph EPI_ACT_1 stays, so the barcode
// record still carries its number); then EPIGRAFE_1..5 are written back
// trimmed with their section EPI_SEC_n (first character) and code EPI_COD_n
// (the rest).
//
// booCargarEpigrafesPDF391: EPIGRAFE_PDF_n (n = 1..5) = the barcode number of
// EPI_COD_n, EPI_ACT_PDF_n (n = 1..3) that of EPI_ACT_n.
//
// Both trap their faults under "booCargarEpigrafes": a fault shows its box,
// the step goes on and returns false at the end; a fault while a row's
// emptying condition is evaluated empties the row. Neither reports anything
// to the error collection.
#include <string>

#include "output/Epigrafes.h"
#include "output/clsDravonSalida.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

constexpr char kTitulo[] = "booCargarEpigrafes";
constexpr char M[] = "DEC_391";

std::string fila(const char* p_strPrefijo, int p_intFila) { return p_strPrefijo + std::to_string(p_intFila); }

}  // namespace

bool clsDravonSalida::booCargarEpigrafes391(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  // Without an object store there is nothing to work on.
  if (!trap([&] { valores(p_colDEC_Valores); })) return false;
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);

  // Simplified-regime row 1: an epigraph or amounts without module 1.
  if (trap.when([&] {
        return v.importe(M, "MODULO_1_1").isZero() &&
               (!rt::Trim(v.texto(M, "EPIGRAFE_1")).empty() || !v.importe(M, "IND_CORR_1").isZero() ||
                !v.importe(M, "PORCENT_CUOTA_MIN_1").isZero());
      })) {
    trap([&] { v.asignar(M, "EPIGRAFE_1", std::string()); });
    trap([&] { v.asignar(M, "IND_CORR_1", rt::Currency()); });
    trap([&] { v.asignar(M, "PORCENT_CUOTA_MIN_1", rt::Currency()); });
  }
  // Agricultural row 1: a description or amounts without an income volume.
  if (trap.when([&] {
        return v.importe(M, "VOL_INGR_ACT_1").isZero() &&
               (!rt::Trim(v.texto("DECLARACION", "ACTIVIDAD_1")).empty() || !v.importe(M, "IND_CUOTA_1").isZero() ||
                !v.importe(M, "CUOTA_SOPORT_AG_1").isZero());
      })) {
    trap([&] { v.asignar("DECLARACION", "ACTIVIDAD_1", std::string()); });
    trap([&] { v.asignar(M, "IND_CUOTA_1", rt::Currency()); });
    trap([&] { v.asignar(M, "CUOTA_SOPORT_AG_1", rt::Currency()); });
  }
  // Section and code of every epigraph, the epigraph itself trimmed.
  salida::SepararEpigrafes(trap, v, M, 5);
  return trap.ok();
}

bool clsDravonSalida::booCargarEpigrafesPDF391(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  if (!trap([&] { valores(p_colDEC_Valores); })) return false;
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
  for (int n = 1; n <= 5; ++n)
    trap([&] { v.asignar(M, fila("EPIGRAFE_PDF_", n), salida::lngNumeroPDF(v.texto(M, fila("EPI_COD_", n)))); });
  for (int n = 1; n <= 3; ++n)
    trap([&] { v.asignar(M, fila("EPI_ACT_PDF_", n), salida::lngNumeroPDF(v.texto(M, fila("EPI_ACT_", n)))); });
  return trap.ok();
}
