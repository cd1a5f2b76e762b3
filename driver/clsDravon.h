// clsDravon carries one declaration through the system: the record checks,
// the loading into the object store, the model class's validation, the
// period conversion, then the output steps of its base clsDravonSalida
// (output/): derived values, barcode record and images, printed copies or
// the internet hand-over. The data-file loop makes one instance per
// declaration; one more instance runs the end-of-run steps of an internet
// filing.
//
//   clsDravon.cpp              booProcesarDeclaracion (the numbered steps), the period
//   ComprobacionRegistros.cpp  record format and record conditions
//   CargaRegistros.cpp         loading of the R, P and F records
#pragma once

#include <cstdint>
#include <string>

#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"

class clsGestorProgreso;

class clsDravon : public clsDravonSalida {
 public:
  clsDravon();
  ~clsDravon();

  // Runs the whole pipeline for one declaration's record lines. True when
  // no step failed (also when the user cancelled meanwhile).
  bool booProcesarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_DatosInternet,
                              const rt::CollectionRef& p_colErrores, const std::string& p_strReferencia,
                              ::clsGestorProgreso& p_GestorProgreso);
  // The value of a "P" record in data-file form (record loading).
  std::string strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor);

 private:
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

  // The run's error collection and the declaration's reference while
  // booProcesarDeclaracion runs: the record load reports its findings there.
  rt::CollectionRef colErrores_;
  std::string strReferencia_;
  // Invoice series loaded so far, by kind (issued, received).
  std::int32_t intFacturasEmitidas_ = 0;
  std::int32_t intFacturasRecibidas_ = 0;
};
