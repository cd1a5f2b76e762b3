// The derived-value steps of one declaration, in their fixed order: barcode
// values, print values, internet values (internet mode), then the model's
// own steps. A failing step skips every later step that runs only while
// nothing has failed.
#include <string>

#include "output/clsDravonSalida.h"
#include "runtime/Trap.h"

bool clsDravonSalida::booObtenerValoresCalculados(const rt::CollectionRef& p_colDEC_Valores,
                                                  const rt::CollectionRef& p_DatosInternet, bool p_booInternet,
                                                  bool p_booQEL) {
  rt::Trap trap("Obtener Valores Calculados");
  std::string strModelo;
  trap([&] { strModelo = valores(p_colDEC_Valores).texto("DECLARACION", "MODELO"); });
  trap.step([&] { return booObtenerValoresPDF(p_colDEC_Valores, p_booInternet, p_booQEL); });
  if (trap.ok()) trap.step([&] { return booObtenerValoresImpresion(p_colDEC_Valores, p_booInternet); });
  if (trap.ok() && p_booInternet)
    trap.step([&] { return booObtenerValoresInternetXML(p_colDEC_Valores, p_DatosInternet); });
  if (trap.ok()) {
    if (strModelo == "390") {
      trap.step([&] { return booObtenerInforAdicExistencias(p_colDEC_Valores); });
    } else if (strModelo == "391") {
      trap.step([&] { return booCargarEpigrafes391(p_colDEC_Valores); });
      trap.step([&] { return booCargarEpigrafesPDF391(p_colDEC_Valores); });
    } else if (strModelo == "310") {
      trap.step([&] { return booCargarEpigrafes310(p_colDEC_Valores); });
      trap.step([&] { return booCargarEpigrafesPDF310(p_colDEC_Valores); });
    }
  }
  return trap.ok();
}
