// The epigraph steps of a model-391 return, as clsDravon runs them among its
// derived values: the first simplified-regime row and the first
// agricultural row lose their values when their base amount is zero but the
// row still holds something; every simplified-regime epigraph is split into
// its section (first character) and its code (the rest) for the forms; and
// each code, and each agricultural epigraph, becomes the whole number that
// the barcode record carries.
//
// Both steps trap their faults under "booCargarEpigrafes": a fault shows its
// box, the step goes on and returns false at the end; a fault while a row's
// emptying condition is evaluated empties the row.
#include <string>

#include "conversions/lngPAN_MEM.h"
#include "driver/clsDravon.h"
#include "output/ValoresObjeto.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

constexpr char kTitulo[] = "booCargarEpigrafes";
constexpr char M[] = "DEC_391";

std::string fila(const char* p_strPrefijo, int p_intFila) { return p_strPrefijo + std::to_string(p_intFila); }

// The barcode number of a text: 0 when it is blank, else the number it
// begins with.
std::int32_t lngNumeroPDF(const std::string& p_strTexto) {
  const std::string texto = rt::Trim(p_strTexto);
  return texto.empty() ? 0 : FuncConversionYColecciones::lngPAN_MEM(texto);
}

}  // namespace

bool clsDravon::booCargarEpigrafes391(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  std::shared_ptr<salida::ValoresObjeto> v;
  trap([&] { v = std::make_shared<salida::ValoresObjeto>(salida::Requerido(clsGestorObjetos), p_colDEC_Valores); });
  if (!v) return false;

  // Simplified-regime row 1: an epigraph or amounts without module 1.
  if (trap.when([&] {
        return v->importe(M, "MODULO_1_1").isZero() &&
               (!rt::Trim(v->texto(M, "EPIGRAFE_1")).empty() || !v->importe(M, "IND_CORR_1").isZero() ||
                !v->importe(M, "PORCENT_CUOTA_MIN_1").isZero());
      })) {
    trap([&] { v->asignar(M, "EPIGRAFE_1", std::string()); });
    trap([&] { v->asignar(M, "IND_CORR_1", rt::Currency()); });
    trap([&] { v->asignar(M, "PORCENT_CUOTA_MIN_1", rt::Currency()); });
  }
  // Agricultural row 1: a description or amounts without an income volume.
  // Its epigraph stays, so the barcode record still carries its number.
  if (trap.when([&] {
        return v->importe(M, "VOL_INGR_ACT_1").isZero() &&
               (!rt::Trim(v->texto("DECLARACION", "ACTIVIDAD_1")).empty() ||
                !v->importe(M, "IND_CUOTA_1").isZero() || !v->importe(M, "CUOTA_SOPORT_AG_1").isZero());
      })) {
    trap([&] { v->asignar("DECLARACION", "ACTIVIDAD_1", std::string()); });
    trap([&] { v->asignar(M, "IND_CUOTA_1", rt::Currency()); });
    trap([&] { v->asignar(M, "CUOTA_SOPORT_AG_1", rt::Currency()); });
  }
  // Section and code of every epigraph, the epigraph itself trimmed.
  for (int n = 1; n <= 5; ++n) {
    std::string epigrafe, seccion, codigo;
    trap([&] { epigrafe = rt::Trim(v->texto(M, fila("EPIGRAFE_", n))); });
    if (!epigrafe.empty()) {
      seccion = epigrafe.substr(0, 1);
      codigo = epigrafe.substr(1);
    }
    trap([&] { v->asignar(M, fila("EPIGRAFE_", n), epigrafe); });
    trap([&] { v->asignar(M, fila("EPI_SEC_", n), seccion); });
    trap([&] { v->asignar(M, fila("EPI_COD_", n), codigo); });
  }
  return trap.ok();
}

bool clsDravon::booCargarEpigrafesPDF391(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  std::shared_ptr<salida::ValoresObjeto> v;
  trap([&] { v = std::make_shared<salida::ValoresObjeto>(salida::Requerido(clsGestorObjetos), p_colDEC_Valores); });
  if (!v) return false;
  for (int n = 1; n <= 5; ++n)
    trap([&] { v->asignar(M, fila("EPIGRAFE_PDF_", n), lngNumeroPDF(v->texto(M, fila("EPI_COD_", n)))); });
  for (int n = 1; n <= 3; ++n)
    trap([&] { v->asignar(M, fila("EPI_ACT_PDF_", n), lngNumeroPDF(v->texto(M, fila("EPI_ACT_", n)))); });
  return trap.ok();
}
