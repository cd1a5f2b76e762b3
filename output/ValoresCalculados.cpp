// The derived-value steps of one declaration, in their fixed order: barcode
// values, print values, internet values (internet mode), then the model's
// own steps. A failing step skips every later step that runs only while
// nothing has failed.
#include <string>

#include "driver/clsDravon.h"
#include "interfaces/clsGestorObjetos.h"
#include "output/ValoresObjeto.h"
#include "runtime/Trap.h"

bool clsDravon::booObtenerValoresCalculados(const rt::CollectionRef& p_colDEC_Valores,
                                            const rt::CollectionRef& p_DatosInternet, bool p_booInternet,
                                            bool p_booQEL) {
  rt::Trap trap("Obtener Valores Calculados");
  std::string strModelo;
  trap([&] {
    const salida::ValoresObjeto valores(salida::Requerido(clsGestorObjetos), p_colDEC_Valores);
    strModelo = valores.texto("DECLARACION", "MODELO");
  });
  // A step that returns false fails the operation like a fault does.
  auto paso = [&](auto&& step) {
    trap([&] {
      if (!step()) trap.fail();
    });
  };
  paso([&] { return booObtenerValoresPDF(p_colDEC_Valores, p_booInternet, p_booQEL); });
  if (trap.ok()) paso([&] { return booObtenerValoresImpresion(p_colDEC_Valores, p_booInternet); });
  if (trap.ok() && p_booInternet) paso([&] { return booObtenerValoresInternetXML(p_colDEC_Valores, p_DatosInternet); });
  if (trap.ok()) {
    if (strModelo == "390") {
      paso([&] { return booObtenerInforAdicExistencias(p_colDEC_Valores); });
    } else if (strModelo == "391") {
      paso([&] { return booCargarEpigrafes391(p_colDEC_Valores); });
      paso([&] { return booCargarEpigrafesPDF391(p_colDEC_Valores); });
    } else if (strModelo == "310") {
      paso([&] { return booCargarEpigrafes310(p_colDEC_Valores); });
      paso([&] { return booCargarEpigrafesPDF310(p_colDEC_Valores); });
    }
  }
  return trap.ok();
}
