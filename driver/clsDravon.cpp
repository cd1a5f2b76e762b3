// The declaration pipeline: one call of booProcesarDeclaracion carries one
// declaration from its record lines to its printed copies or its internet
// hand-over, and closes it with "098" (done) or "099" (not done).
//
// Steps 2 to 7, 9, 10, 12 and 13 run only while nothing has failed; the
// creation of the barcode image builder, the releases and the closing
// entries always run. A step that returns false, or a fault inside a step,
// sets the failure flag; a step's advance of the progress bar runs only when
// the flag is still clear after it.
#include "driver/clsDravon.h"

#include <array>
#include <string_view>
#include <utility>

#include "conversions/FuncionesBasicas.h"
#include "declarations/Modelos.h"
#include "declarations/clsDeclaracionBase.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsPDF.h"
#include "output/MensajesDravon.h"
#include "progress/clsGestorProgreso.h"
#include "runtime/Component.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

using namespace salida::mensajes;

clsDravon::clsDravon() = default;
clsDravon::~clsDravon() = default;

bool clsDravon::booProcesarDeclaracion(const rt::CollectionRef& p_Registros, const rt::CollectionRef& p_DatosInternet,
                                       const rt::CollectionRef& p_colErrores, const std::string& p_strReferencia,
                                       ::clsGestorProgreso& p_GestorProgreso) {
  rt::Trap trap("Procesar Declaración");
  auto texto = [&](const decl::Mensaje& p_Mensaje) {
    trap([&] { p_GestorProgreso.strProcesoEnCurso(strTextoMensaje(p_Mensaje)); });
  };
  auto avanzar = [&](std::int64_t n) {
    if (trap.ok())
      trap([&] { p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + rt::Currency::fromLong(n)); });
  };

  // 1. A fresh start.
  trap([&] { p_GestorProgreso.curProgreso(rt::Currency()); });
  rt::CollectionRef colDEC_Valores = rt::Collection::create();
  std::string strReferencia = p_strReferencia;
  colErrores_ = p_colErrores;
  strReferencia_ = strReferencia;
  trap([&] { p_GestorProgreso.ProcesarEventos(); });

  // 2. Every line against its record's layout (entries carry the driver's
  // reference: the host's own is read only from lines that passed).
  if (trap.ok()) {
    texto(m150);
    trap.step([&] { return booComprobarFormatoRegistros(p_Registros, p_colErrores, strReferencia); });
    avanzar(15);
  }

  // 3. The host's reference: the first R04's REFERENCIA, without the blanks
  // around it, when it is not empty.
  if (trap.ok()) {
    trap([&] {
      const std::string strR04 = rt::Trim(strExtraerValorCampo(p_Registros, "R04", "REFERENCIA"));
      if (!strR04.empty()) strReferencia = strR04;
      strReferencia_ = strReferencia;
    });
  }

  // 4. R01 first, exactly one R05.
  if (trap.ok()) {
    texto(m116);
    trap.step([&] { return booComprobarCondicionesRegistros(p_Registros, p_colErrores, strReferencia); });
    avanzar(15);
  }

  // 5. The model class, and the declaration's object collections in both
  // collections (the second call is made even when the first fails).
  std::string strModelo;
  if (trap.ok()) {
    std::unique_ptr<iDeclaracion> objModelo;
    bool booConocido = false;
    trap([&] {
      strModelo = strExtraerValorCampo(p_Registros, "R01", "MODELO");
      objModelo = modelos::CrearDeclaracion(strModelo);
      booConocido = objModelo != nullptr;
    });
    if (trap.ok() && !booConocido) {
      trap.fail();
      trap([&] { Informar(m005, "", strReferencia, p_colErrores); });
    }
    if (objModelo) {
      trap.step([&] { return objModelo->booNuevo(rt::Required(clsGestorObjetos), colDEC_Valores); });
      trap.step([&] { return objModelo->booNuevo(rt::Required(clsGestorObjetos), p_DatosInternet); });
    }
  }

  // 6. The values into the object store, the declaration's one reference
  // into DECLARACION.REF_DECL, and the period in its one-letter form.
  if (trap.ok()) {
    texto(m117);
    trap.step([&] { return booCargarDeclaracion(p_Registros, colDEC_Valores); });
    if (trap.ok()) {
      trap([&] { valores(colDEC_Valores).asignar("DECLARACION", "REF_DECL", rt::Variant(strReferencia)); });
    }
    if (trap.ok()) trap.step([&] { return booConvertirPeriodo(colDEC_Valores); });
    avanzar(15);
  }

  // 7. The model's rules, on an object of its own that gets the number and
  // the four managers first.
  if (trap.ok()) {
    texto(m118);
    std::unique_ptr<iDeclaracion> objModelo;
    trap([&] {
      objModelo = modelos::CrearDeclaracion(strModelo);
      if (!objModelo) rt::raise(rt::kInvalidCall, "Modelo de declaración no válido: " + strModelo);
    });
    if (objModelo) {
      trap([&] {
        objModelo->intNumeroDeclaracionProceso(intNumeroDeclaracionProceso());
        objModelo->clsGestorErrores = clsGestorErrores;
        objModelo->clsGestorObjetos = clsGestorObjetos;
        objModelo->clsGestorMensajes = clsGestorMensajes;
        objModelo->clsGestorParametros = clsGestorParametros;
      });
      trap.step([&] { return objModelo->booValidar(rt::Required(clsGestorObjetos), colDEC_Valores, p_colErrores); });
    }
    avanzar(15);
  }

  // 8. The barcode image builder for the barcode step.
  std::shared_ptr<::clsPDF> objPDF;
  trap([&] { objPDF = rt::CreateObjectAs<::clsPDF>(ClassIds::kPDF); });

  // 9. The modes: QEL of the parameter file read directly, and internet mode
  // when F_INTERNET names a file (blanks alone name none).
  bool booQEL = false;
  bool booInternet = false;
  if (trap.ok()) {
    trap([&] {
      const std::string strFicheroParametros = rt::Required(clsGestorParametros).strFicheroParametros();
      booQEL = FuncionesBasicas::INI_strLeerString(strFicheroParametros, "PARAMETROS", "QEL", "N") == "S";
      booInternet = decl::booModoInternet(rt::Required(clsGestorParametros).strValor("F_INTERNET"));
    });
  }

  // 10. The derived values of the outputs.
  if (trap.ok())
    trap.step([&] { return booObtenerValoresCalculados(colDEC_Valores, p_DatosInternet, booInternet, booQEL); });

  // 11, 12. The barcode record and its images.
  rt::CollectionRef colPDF = rt::Collection::create();
  if (trap.ok()) {
    texto(m119);
    trap.step([&] { return booObtenerFicheroPDF(colDEC_Valores, booInternet, booQEL, rt::Required(objPDF), colPDF); });
    avanzar(15);
  }

  // 13. Printed copies, or the hand-over to the filing file.
  if (trap.ok()) {
    if (booInternet) {
      texto(m156);
      trap.step([&] { return booAcumularDeclaracionInternet(colDEC_Valores, colPDF); });
    } else {
      texto(m121);
      trap.step([&] { return booImprimirDeclaracion(colDEC_Valores, strReferencia); });
    }
    avanzar(30);
  }

  // 14. Releases.
  colPDF.reset();
  objPDF.reset();
  colDEC_Valores.reset();
  trap([&] { p_GestorProgreso.ProcesarEventos(); });

  // 15, 16. Cancellation and the closing entry.
  const bool booCancelado = trap.when([&] { return p_GestorProgreso.booCancelado(); });
  if (booCancelado) trap([&] { Informar(m111, "", strReferencia, p_colErrores); });
  const decl::Mensaje& cierre = (booCancelado || trap.failed()) ? m099 : m098;
  trap([&] { Informar(cierre, "", strReferencia, p_colErrores); });

  colErrores_.reset();
  return trap.ok();
}

namespace {

// A period code and its one-letter form.
struct Periodo {
  std::string_view leido;
  std::string_view escrito;
};

constexpr std::array<Periodo, 30> kPeriodos{{
    {"1M", "E"}, {"01M", "E"}, {"2M", "F"},  {"02M", "F"}, {"3M", "M"},  {"03M", "M"}, {"4M", "B"}, {"04M", "B"},
    {"5M", "Y"}, {"05M", "Y"}, {"6M", "J"},  {"06M", "J"}, {"7M", "U"},  {"07M", "U"}, {"8M", "G"}, {"08M", "G"},
    {"9M", "S"}, {"09M", "S"}, {"10M", "O"}, {"11M", "N"}, {"12M", "D"}, {"0A", "0"},  {"1T", "1"}, {"01T", "1"},
    {"2T", "2"}, {"02T", "2"}, {"3T", "3"},  {"03T", "3"}, {"4T", "4"},  {"04T", "4"},
}};

}  // namespace

bool clsDravon::booConvertirPeriodo(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("booConvertirPeriodo");
  trap([&] {
    const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
    const std::string strLeido = v.texto("DECLARACION", "PERIODO");
    const std::string strClave = rt::UCase(rt::Trim(strLeido));
    // Anything outside the table is written back exactly as read.
    std::string strEscrito = strLeido;
    for (const Periodo& periodo : kPeriodos)
      if (periodo.leido == strClave) strEscrito = std::string(periodo.escrito);
    v.asignar("DECLARACION", "PERIODO", rt::Variant(strEscrito));
  });
  return trap.ok();
}
