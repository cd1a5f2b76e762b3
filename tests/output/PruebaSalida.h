// The tests' way to the private members of the output steps
// (clsDravonSalida names this class its friend).
#pragma once

#include <array>
#include <string>

#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"

class PruebaSalida {
 public:
  using S = clsDravonSalida;

  // Derived values.
  static bool ValoresCalculados(S& d, const rt::CollectionRef& v, const rt::CollectionRef& datos, bool internet,
                                bool qel) {
    return d.booObtenerValoresCalculados(v, datos, internet, qel);
  }
  // Barcode values and record.
  static bool ValoresPDF(S& d, const rt::CollectionRef& v, bool internet, bool qel) {
    return d.booObtenerValoresPDF(v, internet, qel);
  }
  static bool GenerarFicheroPDF(S& d, const std::string& modelo, const rt::CollectionRef& v,
                                const rt::CollectionRef& mac, clsPDF& pdf, const rt::CollectionRef& colPDF) {
    return d.booGenerarFicheroPDF(modelo, v, mac, pdf, colPDF);
  }
  static bool ActualizarNumPartidasMAC(S& d, const std::string& modelo, const rt::CollectionRef& mac) {
    return d.booActualizarNumPartidasMAC(modelo, mac);
  }
  // Print values and printed copies.
  static bool ValoresImpresion(S& d, const rt::CollectionRef& v, bool internet) {
    return d.booObtenerValoresImpresion(v, internet);
  }
  static bool Existencias(S& d, const rt::CollectionRef& v) { return d.booObtenerInforAdicExistencias(v); }
  static bool Imprimir(S& d, const rt::CollectionRef& v) { return d.booImprimirDeclaracion(v, "REF0000001"); }
  static std::string CodigoPeriodo(S& d, const std::string& modelo, const std::string& periodo) {
    return d.strCodigoMensajePeriodo(modelo, periodo);
  }
  // Internet values and the filing.
  static bool ValoresInternet(S& d, const rt::CollectionRef& v, const rt::CollectionRef& i) {
    return d.booObtenerValoresInternetXML(v, i);
  }
  static bool Acumular(S& d, const rt::CollectionRef& v, const rt::CollectionRef& pdf) {
    return d.booAcumularDeclaracionInternet(v, pdf);
  }
  static bool Listado(S& d, const rt::CollectionRef& datos, const rt::CollectionRef& listado) {
    return d.booCargarColeccionListado(datos, listado);
  }
  static bool DatosDomiciliacion(S& d, const rt::CollectionRef& v, std::array<std::string, 4>& partes) {
    return d.booDatosDomiciliacion(v, partes);
  }
  static bool FormatearDatosDomiciliacion(S& d, const rt::CollectionRef& v, const std::array<std::string, 4>& partes) {
    return d.booFormatearDatosDomiciliacion(v, partes);
  }
  static bool AñadirNIF(S& d, const std::string& nif, const rt::CollectionRef& nifs) {
    return d.booAñadirNIF(nif, nifs);
  }
  // Epigraph preparation.
  static bool CargarEpigrafes310(S& d, const rt::CollectionRef& v) { return d.booCargarEpigrafes310(v); }
  static bool CargarEpigrafesPDF310(S& d, const rt::CollectionRef& v) { return d.booCargarEpigrafesPDF310(v); }
  static bool CargarEpigrafes391(S& d, const rt::CollectionRef& v) { return d.booCargarEpigrafes391(v); }
  static bool CargarEpigrafesPDF391(S& d, const rt::CollectionRef& v) { return d.booCargarEpigrafesPDF391(v); }
};
