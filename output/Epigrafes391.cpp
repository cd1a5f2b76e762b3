#include "output/Epigrafes391.h"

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

namespace salida {

bool CargarEpigrafes391(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  const ValoresObjeto valores(p_GestorObjetos, p_colDEC_Valores);

  // Simplified-regime row 1: an epigraph or amounts without module 1.
  if (trap.when([&] {
        return valores.importe(M, "MODULO_1_1").isZero() &&
               (!rt::Trim(valores.texto(M, "EPIGRAFE_1")).empty() || !valores.importe(M, "IND_CORR_1").isZero() ||
                !valores.importe(M, "PORCENT_CUOTA_MIN_1").isZero());
      })) {
    trap([&] { valores.asignar(M, "EPIGRAFE_1", std::string()); });
    trap([&] { valores.asignar(M, "IND_CORR_1", rt::Currency()); });
    trap([&] { valores.asignar(M, "PORCENT_CUOTA_MIN_1", rt::Currency()); });
  }
  // Agricultural row 1: a description or amounts without an income volume.
  // Its epigraph stays, so the barcode record still carries its number.
  if (trap.when([&] {
        return valores.importe(M, "VOL_INGR_ACT_1").isZero() &&
               (!rt::Trim(valores.texto("DECLARACION", "ACTIVIDAD_1")).empty() ||
                !valores.importe(M, "IND_CUOTA_1").isZero() || !valores.importe(M, "CUOTA_SOPORT_AG_1").isZero());
      })) {
    trap([&] { valores.asignar("DECLARACION", "ACTIVIDAD_1", std::string()); });
    trap([&] { valores.asignar(M, "IND_CUOTA_1", rt::Currency()); });
    trap([&] { valores.asignar(M, "CUOTA_SOPORT_AG_1", rt::Currency()); });
  }
  // Section and code of every epigraph, the epigraph itself trimmed.
  for (int n = 1; n <= 5; ++n) {
    std::string epigrafe, seccion, codigo;
    trap([&] { epigrafe = rt::Trim(valores.texto(M, fila("EPIGRAFE_", n))); });
    if (!epigrafe.empty()) {
      seccion = epigrafe.substr(0, 1);
      codigo = epigrafe.substr(1);
    }
    trap([&] { valores.asignar(M, fila("EPIGRAFE_", n), epigrafe); });
    trap([&] { valores.asignar(M, fila("EPI_SEC_", n), seccion); });
    trap([&] { valores.asignar(M, fila("EPI_COD_", n), codigo); });
  }
  return trap.ok();
}

bool CargarEpigrafesPDF391(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  const ValoresObjeto valores(p_GestorObjetos, p_colDEC_Valores);
  for (int n = 1; n <= 5; ++n)
    trap([&] { valores.asignar(M, fila("EPIGRAFE_PDF_", n), lngNumeroPDF(valores.texto(M, fila("EPI_COD_", n)))); });
  for (int n = 1; n <= 3; ++n)
    trap([&] { valores.asignar(M, fila("EPI_ACT_PDF_", n), lngNumeroPDF(valores.texto(M, fila("EPI_ACT_", n)))); });
  return trap.ok();
}

}  // namespace salida

// Without an object store there is nothing to work on: the fault is shown
// like any other and the step fails.
bool clsDravon::booCargarEpigrafes391(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  bool correcto = false;
  trap([&] { correcto = salida::CargarEpigrafes391(salida::Requerido(clsGestorObjetos), p_colDEC_Valores); });
  return correcto;
}

bool clsDravon::booCargarEpigrafesPDF391(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTitulo);
  bool correcto = false;
  trap([&] { correcto = salida::CargarEpigrafesPDF391(salida::Requerido(clsGestorObjetos), p_colDEC_Valores); });
  return correcto;
}
