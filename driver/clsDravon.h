// clsDravon carries one declaration through the system: the record checks,
// the loading into the object store, the model class's validation, the
// period conversion, and the derived outputs (barcode record and images,
// printed copies or the internet hand-over). The data-file loop makes one
// instance per declaration; one more instance runs the end-of-run steps of
// an internet filing.
//
// The class is written in two halves: the pipeline and record loading in
// driver/, the output preparation in output/. Both halves use the same
// borrowed manager references.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

class clsGestorObjetos;
class clsProcesadorFicheros;
class ClsProcesadorImpresion;
class clsGestorParametros;
class clsGestor_XML;
class clsGestorErrores;
class clsGestorMensajes;
class clsGestorProgreso;
class clsPDF;

class clsDravon {
 public:
  clsDravon();
  ~clsDravon();
  clsDravon(const clsDravon&) = delete;
  clsDravon& operator=(const clsDravon&) = delete;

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

  // ---- Public members, in the order of the class's interface ----

  // The declaration's number within the run (1 for the first); 0 on the
  // end-of-run instance. 32-bit: a batch may hold more than 32767 returns.
  void intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion);
  std::int32_t intNumeroDeclaracionProceso() const { return intNumeroDeclaracionProceso_; }

  // Runs the whole pipeline for one declaration's record lines. True when
  // no step failed (also when the user cancelled meanwhile).
  bool booProcesarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_DatosInternet,
                              const rt::CollectionRef& p_colErrores, const std::string& p_strReferencia,
                              ::clsGestorProgreso& p_GestorProgreso);
  // The value of a "P" record in data-file form (record loading).
  std::string strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor);

  // Output preparation (output/).
  bool booObtenerFicheroPDF(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet, bool p_booQEL,
                            ::clsPDF& p_clsPDF, const rt::CollectionRef& p_colPDF);
  bool booImprimirHojaInternet(const std::string& p_strModeloDocumento, const rt::CollectionRef& p_colValores);
  bool booGenerarFicheroInternet(const std::string& p_strFicheroInternet, const rt::CollectionRef& p_colDatosInternet,
                                 const rt::CollectionRef& p_colErrores, const rt::CollectionRef& p_colXML);
  bool booValidarModeloEjercicioPeriodoXML(const rt::CollectionRef& p_colDatosInternet,
                                           const rt::CollectionRef& p_colErrores, const rt::CollectionRef& p_colXML);
  std::string strTablaFacturasEmitidasPDF(const rt::CollectionRef& p_colDEC_Valores);
  std::string strTablaFacturasRecibidasPDF(const rt::CollectionRef& p_colDEC_Valores);
  bool booAIngresar(const rt::CollectionRef& p_colDEC_Valores);

 private:
  // ---- Pipeline and record loading (driver/) ----
  bool booComprobarFormatoRegistros(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_colErrores,
                                    const std::string& p_strReferencia);
  bool booComprobarCondicionesRegistros(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_colErrores,
                                        const std::string& p_strReferencia);
  // (ñ kept: GCC accepts it in identifiers.)
  bool booAñadirCondicion(const std::string& p_strTipoRegistro, std::int32_t p_intPosicion, std::int32_t p_intNumero,
                          const std::string& p_strMensaje, const rt::CollectionRef& p_colCondiciones);
  bool booVerificarCondiciones(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_colCondiciones,
                               const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores);
  bool booCargarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_colDEC_Valores);
  bool booAsignarFIC_DEC(::clsGestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad, const std::string& p_strValor,
                         const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarFacturas(::clsGestorObjetos& p_GestorObjetos, const std::string& p_strTipo,
                         const std::string& p_strSerie, const std::string& p_strDesde, const std::string& p_strHasta,
                         const rt::CollectionRef& p_colDEC_Valores);
  std::string strExtraerValorCampo(const rt::CollectionRef& p_Registros, const std::string& p_strTipoRegistro,
                                   const std::string& p_strCampo);
  // Maps DECLARACION.PERIODO to its one-letter form (01M -> "E", 1T -> "1").
  bool booConvertirPeriodo(const rt::CollectionRef& p_colDEC_Valores);
  // The record type of a line (its TIPO_REG) as the data-file layout reads it.
  std::string strTipoRegistro(const std::string& p_strRegistro);
  // Loads one "P" record onto the property of its box.
  bool booCargarPartida(const std::string& p_strRegistro, const rt::CollectionRef& p_colDEC_Valores);
  // The message text of a code in the language of IDIOMA.
  std::string strTextoMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);
  // Appends one entry with this declaration's number to the error collection.
  void AgregarEntrada(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strTexto,
                      const std::string& p_strReferencia, const rt::CollectionRef& p_colErrores);
  // The run's error collection and the declaration's reference while
  // booProcesarDeclaracion runs: the record load reports its findings there.
  rt::CollectionRef colErrores_;
  std::string strReferencia_;

  // ---- Output preparation (output/) ----
  // Each output Part adds the private members it names here, in its own
  // block; helpers that are not members stay in the Part's own source file.
  bool booObtenerValoresCalculados(const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_DatosInternet,
                                   bool p_booInternet, bool p_booQEL);
  bool booImprimirDeclaracion(const rt::CollectionRef& p_colDEC_Valores, const std::string& p_strReferencia);
  bool booAcumularDeclaracionInternet(const rt::CollectionRef& p_colDEC_Valores, const rt::CollectionRef& p_colPDF);
  // [barcode values and record]
  bool booObtenerValoresPDF(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet, bool p_booQEL);
  // The box table of the file-form values renumbered to the boxes of the
  // return's own form; copy and deletion of the record file, faults ignored.
  bool booActualizarNumPartidasMAC(const std::string& p_strModelo, const rt::CollectionRef& p_MAC_FIC);
  void CopiarFicheroPDF(const std::string& p_strOrigen, const std::string& p_strDestino);
  void BorrarFicheroPDF(const std::string& p_strFichero);
  // The declarant's bank account parts (entity, branch, check digits,
  // number): whether there is an account (the parts as read handed back),
  // the parts written back zero-padded, the parts emptied.
  bool booDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores, std::array<std::string, 4>& p_strDatos);
  bool booFormatearDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores,
                                      const std::array<std::string, 4>& p_strDatos);
  bool booVaciarDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores);

  // [print values]
  bool booObtenerValoresImpresion(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet);
  bool booObtenerInforAdicExistencias(const rt::CollectionRef& p_colDEC_Valores);
  // The message code of a period's description for a model: a code, "-- ERROR --"
  // for a period the model does not know, "" for an unknown model.
  std::string strCodigoMensajePeriodo(const std::string& p_strModelo, const std::string& p_strPeriodo);
  // "V3.1 1-2002" for a return made with the help program (PROG_AYUDA "S"), else "V3.1 2-2002".
  std::string strVersionOrigen();
  // The tests of the print values and of the printed copies reach the private members.
  friend class PruebaSalidaImpresion;

  // [internet values]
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
  // The tests of the internet values and the filing reach the private members.
  friend class PruebaSalidaInternet;

  // [epigraph preparation]
  bool booCargarEpigrafes310(const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarEpigrafesPDF310(const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarEpigrafes391(const rt::CollectionRef& p_colDEC_Valores);
  bool booCargarEpigrafesPDF391(const rt::CollectionRef& p_colDEC_Valores);

  std::int32_t intNumeroDeclaracionProceso_ = 0;
  // Invoice series loaded so far, by kind (issued, received).
  std::int32_t intFacturasEmitidas_ = 0;
  std::int32_t intFacturasRecibidas_ = 0;
};
