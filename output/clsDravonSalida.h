// The output half of a declaration's road, the base of clsDravon: what is
// derived for the outputs once a declaration is loaded and valid, the barcode
// record and its images, the printed copies in paper mode or the hand-over to
// the filing-file writer in internet mode, and the three end-of-run
// operations of an internet filing. clsDravon (driver/) adds the pipeline
// that calls these steps and the record checks and loading.
//
// One member per operation, in the source of its block:
//   ValoresCalculados.cpp  booObtenerValoresCalculados: the derived-value steps in order
//   ValoresPDF.cpp         barcode values, invoice-series tables, booAIngresar
//   ValoresImpresion.cpp   print values, model 390's stocks
//   ValoresInternet.cpp    internet values of one declaration, in six steps
//   Domiciliacion.cpp      the declarant's bank account parts
//   Epigrafes310.cpp       model 310's epigraphs, Epigrafes391.cpp model 391's (their helpers in Epigrafes.h)
//   FicheroPDF.cpp         barcode record and images (its pure helpers in FicheroPDF.h)
//   Impresion.cpp          printed copies
//   Internet.cpp           hand-over to the filing-file writer and the end-of-run filing
//   clsDravonSalida.cpp    the declaration number, messages and entries
// Every member traps its own faults under its own box title (rt::Trap).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "declarations/Mensajes.h"
#include "declarations/ValoresDeclaracion.h"
#include "runtime/Collection.h"

class clsGestorObjetos;
class clsProcesadorFicheros;
class ClsProcesadorImpresion;
class clsGestorParametros;
class clsGestor_XML;
class clsGestorErrores;
class clsGestorMensajes;
class clsPDF;

class clsDravonSalida {
 public:
  clsDravonSalida();
  ~clsDravonSalida();
  clsDravonSalida(const clsDravonSalida&) = delete;
  clsDravonSalida& operator=(const clsDravonSalida&) = delete;

  // The run's managers, borrowed; the driver sets them in this order on
  // every instance before its first call.
  std::shared_ptr<::clsGestorObjetos> clsGestorObjetos;
  std::shared_ptr<::clsProcesadorFicheros> clsProcesadorFicheros;  // data-file layout
  std::shared_ptr<::ClsProcesadorImpresion> ClsProcesadorImpresion;
  std::shared_ptr<::clsProcesadorFicheros> clsProcesadorPDF;       // barcode record, general regime
  std::shared_ptr<::clsProcesadorFicheros> clsProcesadorPDF_Simp;  // barcode record, simplified regime
  std::shared_ptr<::clsGestorParametros> clsGestorParametros;
  std::shared_ptr<::clsGestor_XML> clsGestorXML;
  std::shared_ptr<::clsGestorErrores> clsGestorErrores;
  std::shared_ptr<::clsGestorMensajes> clsGestorMensajes;

  // The declaration's number within the run (1 for the first); 0 on the
  // end-of-run instance. 32-bit: a batch may hold more than 32767 returns.
  void intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion);
  std::int32_t intNumeroDeclaracionProceso() const { return intNumeroDeclaracionProceso_; }

  // The barcode record of the declaration: the model class gathers the
  // file-form values, then the box table is renumbered, the record made
  // (colPDF item "1", QELPDF.TXT) and its images named in OTROS.PDF_BMP_nn.
  bool booObtenerFicheroPDF(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet, bool p_booQEL,
                            ::clsPDF& p_clsPDF, const rt::CollectionRef& p_colPDF);
  // The end of an internet run: the cover sheet and, for several
  // declarations, the listing.
  bool booImprimirHojaInternet(const std::string& p_strModeloDocumento, const rt::CollectionRef& p_colValores);
  // Has the filing-file writer write the filing file; its failures become
  // entries "105", "106" or "107".
  bool booGenerarFicheroInternet(const std::string& p_strFicheroInternet, const rt::CollectionRef& p_colDatosInternet,
                                 const rt::CollectionRef& p_colErrores, const rt::CollectionRef& p_colXML);
  // One model, year and period, each tax identifier once, in all the
  // declarations of the filing; fills the filing header p_colXML.
  bool booValidarModeloEjercicioPeriodoXML(const rt::CollectionRef& p_colDatosInternet,
                                           const rt::CollectionRef& p_colErrores, const rt::CollectionRef& p_colXML);
  // The invoice-series tables of the barcode record (issued, received).
  std::string strTablaFacturasEmitidasPDF(const rt::CollectionRef& p_colDEC_Valores);
  std::string strTablaFacturasRecibidasPDF(const rt::CollectionRef& p_colDEC_Valores);
  // True when the declaration has an amount to pay (DEC_300.TOTAL,
  // DEC_310.TOTAL_DEUDA, DEC_390.TOT_DT, DEC_391.TOTAL_DEUDA_TRIBUTARIA above
  // zero; never for 331 or an unknown model).
  bool booAIngresar(const rt::CollectionRef& p_colDEC_Valores);

 protected:
  // ---- The steps the pipeline calls ----
  // The derived values: barcode values, print values, internet values
  // (internet mode), then the model's own steps.
  bool booObtenerValoresCalculados(const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_DatosInternet,
                                   bool p_booInternet, bool p_booQEL);
  bool booImprimirDeclaracion(const rt::CollectionRef& p_colDEC_Valores, const std::string& p_strReferencia);
  bool booAcumularDeclaracionInternet(const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_colPDF);

  // ---- Messages and entries ----
  // The text of a message in the run's language (IDIOMA).
  std::string strTextoMensaje(const decl::Mensaje& p_Mensaje) const;
  // Appends one entry with this declaration's number: p_Mensaje's code and
  // type, its text followed directly by p_strDetalle.
  void Informar(const decl::Mensaje& p_Mensaje, const std::string& p_strDetalle, const std::string& p_strReferencia,
                const rt::CollectionRef& p_colErrores);
  // The same with p_strTexto in place of the message's text (the layout
  // processor words its own faults).
  void AgregarEntrada(const decl::Mensaje& p_Mensaje, const std::string& p_strTexto, const std::string& p_strReferencia,
                      const rt::CollectionRef& p_colErrores);
  // The values of a declaration (or of its internet data) through the run's
  // object store; fault 424 when the store is not set.
  decl::ValoresDeclaracion valores(const rt::CollectionRef& p_colValores) const;

 private:
  // ---- Barcode values and record ----
  bool booObtenerValoresPDF(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet, bool p_booQEL);
  // The invoice-series table of book p_strLibro ("EMI", "REC") under the
  // box title p_strTitulo; "" and p_booFormada false when a row cannot be
  // formed.
  std::string strTablaFacturas(const rt::CollectionRef& p_colDEC_Valores, const std::string& p_strLibro,
                               const std::string& p_strTitulo, bool& p_booFormada);
  // The steps after the gathering: renumbering, record, colPDF item "1",
  // temporary file, QELPDF.TXT, images.
  bool booGenerarFicheroPDF(const std::string& p_strModelo, const rt::CollectionRef& p_colDEC_Valores,
                            const rt::CollectionRef& p_MAC_FIC, ::clsPDF& p_clsPDF, const rt::CollectionRef& p_colPDF);
  // The box table of the file-form values renumbered to the boxes of the
  // return's own form.
  bool booActualizarNumPartidasMAC(const std::string& p_strModelo, const rt::CollectionRef& p_MAC_FIC);
  // Copy and deletion of the record file, faults ignored.
  void CopiarFicheroPDF(const std::string& p_strOrigen, const std::string& p_strDestino);
  void BorrarFicheroPDF(const std::string& p_strFichero);
  // The declarant's bank account parts (entity, branch, check digits,
  // number): whether there is an account (the parts as read handed back),
  // the parts written back zero-padded, the parts emptied.
  bool booDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores, std::array<std::string, 4>& p_strDatos);
  bool booFormatearDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores,
                                      const std::array<std::string, 4>& p_strDatos);
  bool booVaciarDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores);
  // The direct-debit mark of the barcode record: "S" when the declarant's
  // account has its entity and some digit other than 0 in its parts, ""
  // without an entity or for an account of zeros (no account at all).
  static std::string strMarcaDomiciliacion(const decl::ValoresDeclaracion& p_Valores);

  // ---- Print values ----
  bool booObtenerValoresImpresion(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet);
  bool booObtenerInforAdicExistencias(const rt::CollectionRef& p_colDEC_Valores);
  // The message code of a period's description for a model: a code, "-- ERROR --"
  // for a period the model does not know, "" for an unknown model.
  std::string strCodigoMensajePeriodo(const std::string& p_strModelo, const std::string& p_strPeriodo);
  // "V3.1 1-2002" for a return made with the help program (PROG_AYUDA "S"), else "V3.1 2-2002".
  std::string strVersionOrigen();

  // ---- Internet values ----
  bool booObtenerValoresInternetXML(const rt::CollectionRef& p_colDEC_Valores,
                                    const rt::CollectionRef& p_DatosInternet);
  // Its six steps, in their order.
  bool booObtenerDireccionXML(const rt::CollectionRef& p_colDEC_Valores);
  bool booObtenerTipoResultadoXML(const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_DatosInternet);
  bool booObtenerImporteResultadoXML(const rt::CollectionRef& p_colDEC_Valores,
                                     const rt::CollectionRef& p_DatosInternet);
  bool booObtenerDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores,
                                    const rt::CollectionRef& p_DatosInternet);
  bool booObtenerFormaPagoXML(const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_DatosInternet);
  bool booObtenerValoresImpresoInternet(const rt::CollectionRef& p_colDEC_Valores,
                                        const rt::CollectionRef& p_DatosInternet);
  // The end-of-run filing's own helpers.
  bool booCargarColeccionListado(const rt::CollectionRef& p_colDatosInternet, const rt::CollectionRef& p_colListado);
  bool booAñadirNIF(const std::string& p_strNIF, const rt::CollectionRef& p_colNIFFichero);

  // ---- Epigraph preparation ----
  bool booCargarEpigrafes310(const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarEpigrafesPDF310(const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarEpigrafes391(const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarEpigrafesPDF391(const rt::CollectionRef& p_colDEC_Valores);

  // The tests of the output steps reach the private members.
  friend class PruebaSalida;

  std::int32_t intNumeroDeclaracionProceso_ = 0;
};
