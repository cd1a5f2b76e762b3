// The internet filing, client side: each valid declaration is handed to the
// filing-file writer as soon as its outputs are ready; at the end of the run
// one more instance checks that the declarations belong in one filing, has
// the writer produce the filing file (turning its failures into error
// entries) and prints the cover sheet and, for several declarations, the
// listing.
#include <array>
#include <string>

#include "conversions/FuncConversionYColecciones.h"
#include "declarations/Modelos.h"
#include "filing/clsGestor_XML.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "output/MensajesDravon.h"
#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

using namespace salida::mensajes;

namespace {

using decl::ValoresDeclaracion;

// The filing's model table: the page section of a declaration and the job
// titles of the cover sheet and the listing.
struct ModeloPresentacion {
  const char* modelo;
  const char* seccion;  // "RP" followed by this is the page section's key
  const char* tituloHoja;
  const char* tituloListado;
};

constexpr std::array<ModeloPresentacion, 7> kModelos{{
    {"300", "300", "Modelo 300 - Hoja Intenet", "Modelo 300 - Listado Intenet"},
    {"310", "310", "Modelo 310 - Hoja Intenet", "Modelo 310 - Listado Intenet"},
    {"320", "300", "Modelo 320 - Hoja Intenet", "Modelo 320 - Listado Intenet"},
    {"330", "300", "Modelo 330 - Hoja Intenet", "Modelo 330 - Listado Intenet"},
    {"331", "331", "Modelo 331 - Hoja Intenet", "Modelo 331 - Listado Intenet"},
    {"390", "390", "Modelo 390 - Hoja Intenet", "Modelo 390 - Listado Intenet"},
    {"391", "391", "Modelo 391 - Hoja Intenet", "Modelo 391 - Listado Intenet"},
}};

const ModeloPresentacion* ModeloDe(const std::string& p_strModelo) {
  for (const ModeloPresentacion& m : kModelos)
    if (p_strModelo == m.modelo) return &m;
  return nullptr;
}

// The print forms of the end of the run.
constexpr char kHojaUnaDeclaracion[] = "1";
constexpr char kHojaVariasDeclaraciones[] = "2";
constexpr char kListado[] = "3";
constexpr std::int16_t kFilasPorPagina = 50;

// References of the run-level entries: the filing checks and the file
// generation.
constexpr char kReferenciaComprobacion[] = "-----------";
constexpr char kReferenciaGeneracion[] = "----------";

// The six values of a listing row, in their order.
constexpr std::array<const char*, 6> kFilaListado{"NUM_LIST",   "XML_NIF",   "XML_NOMBRE",
                                                  "FORMA_PAGO", "RESULTADO", "TIPO_RESULTADO"};

std::string Clave(::clsGestorObjetos& p_gestor, const char* p_strPropiedad) {
  return "K_" + std::to_string(p_gestor.lngCodigo("INTERNET", p_strPropiedad));
}

}  // namespace

bool clsDravonSalida::booAcumularDeclaracionInternet(const rt::CollectionRef& p_colDEC_Valores,
                                                     const rt::CollectionRef& p_colPDF) {
  rt::Trap trap("Acumular Declaración Internet");
  rt::CollectionRef colImpresion = rt::Collection::create();
  const ModeloPresentacion* modelo = nullptr;
  trap([&] {
    const std::string strModelo = valores(p_colDEC_Valores).texto("DECLARACION", "MODELO");
    modelo = ModeloDe(strModelo);
    std::unique_ptr<iDeclaracion> declaracion = modelos::CrearDeclaracion(strModelo);
    if (modelo == nullptr || declaracion == nullptr) {
      trap.fail();
      return;
    }
    if (!declaracion->booObtenerMAC_IMP(rt::Required(clsGestorObjetos), p_colDEC_Valores, colImpresion)) trap.fail();
  });
  // The writer puts the page-section key back to "RP" after every
  // declaration, so it is set before each one.
  trap([&] {
    rt::Required(clsGestorXML).strNomRegistroP(std::string("RP") + (modelo != nullptr ? modelo->seccion : ""));
  });
  trap([&] { rt::Required(clsGestorXML).AddDeclaracion(colImpresion, p_colPDF, false); });
  return trap.ok();
}

bool clsDravonSalida::booValidarModeloEjercicioPeriodoXML(const rt::CollectionRef& p_colDatosInternet,
                                                          const rt::CollectionRef& p_colErrores,
                                                          const rt::CollectionRef& p_colXML) {
  rt::Trap trap("Validar Modelo, Ejercicio y Período XML");
  bool booHallazgo = false;
  auto informar = [&](const decl::Mensaje& p_Mensaje, const std::string& p_strDetalle) {
    booHallazgo = true;
    trap([&] { Informar(p_Mensaje, p_strDetalle, kReferenciaComprobacion, p_colErrores); });
  };

  rt::CollectionRef colNIFFichero = rt::Collection::create();
  std::string strModeloReferencia, strPeriodoReferencia;
  std::int32_t lngEjercicioReferencia = 0;
  const std::int32_t lngMiembros = trap.value([&] { return rt::Required(p_colDatosInternet).Count(); }, 0);
  // With no declaration there is nothing to file: a header cannot be made.
  if (trap.ok() && lngMiembros == 0)
    trap([&] { rt::raise(rt::kInvalidCall, "No hay ninguna declaración que presentar por Internet"); });

  for (std::int32_t i = 1; i <= lngMiembros; ++i) {
    std::string strModelo, strPeriodo, strNIF;
    std::int32_t lngEjercicio = 0;
    trap([&] {
      const ValoresDeclaracion datos = valores(p_colDatosInternet->Item(i).toCollection());
      strModelo = datos.texto("INTERNET", "XML_MODELO");
      lngEjercicio = datos.entero("INTERNET", "XML_EJERCICIO");
      strPeriodo = datos.texto("INTERNET", "XML_PERIODO");
      strNIF = datos.texto("INTERNET", "XML_NIF");
    });
    if (i == 1) {
      strModeloReferencia = strModelo;
      strPeriodoReferencia = strPeriodo;
      lngEjercicioReferencia = lngEjercicio;
    }
    if (trap.when([&] { return !booAñadirNIF(strNIF, colNIFFichero); })) informar(m110, ": " + strNIF);
    // The header names one model: a declaration of another model than the
    // first one's cannot join the filing either.
    if (!modelos::booModeloConocido(strModelo) || strModelo != strModeloReferencia) informar(m005, strModelo);
    if (strPeriodo != strPeriodoReferencia) informar(m109, "");
    if (lngEjercicio != lngEjercicioReferencia) informar(m108, "");
    if (booHallazgo || trap.failed()) break;
  }

  if (trap.ok() && !booHallazgo) {
    trap([&] {
      ::clsGestorObjetos& gestor = rt::Required(clsGestorObjetos);
      const ValoresDeclaracion primera = valores(p_colDatosInternet->Item(1).toCollection());
      rt::Required(p_colXML).Clear();
      p_colXML->Add(primera.texto("INTERNET", "XML_MODELO"), Clave(gestor, "XML_MODELO"));
      p_colXML->Add(primera.entero("INTERNET", "XML_EJERCICIO"), Clave(gestor, "XML_EJERCICIO"));
      p_colXML->Add(primera.texto("INTERNET", "XML_COD_PERIODO"), Clave(gestor, "XML_COD_PERIODO"));
      p_colXML->Add(primera.texto("INTERNET", "XML_ORIGEN"), Clave(gestor, "XML_ORIGEN"));
    });
  }
  return trap.ok() && !booHallazgo;
}

bool clsDravonSalida::booGenerarFicheroInternet(const std::string& p_strFicheroInternet, const rt::CollectionRef&,
                                                const rt::CollectionRef& p_colErrores,
                                                const rt::CollectionRef& p_colXML) {
  rt::Trap trap("Generar Fichero Internet");
  // A fault while the file is made counts as a file not made.
  if (trap.when([&] { return !rt::Required(clsGestorXML).booGenerarFichero(p_strFicheroInternet, p_colXML, false); })) {
    trap.fail();
    trap([&] {
      const std::string strCodigoError = clsGestorXML ? clsGestorXML->strCodigoError() : std::string();
      const decl::Mensaje& mensaje = strCodigoError == "E1" ? m105 : strCodigoError == "E2" ? m106 : m107;
      Informar(mensaje, "", kReferenciaGeneracion, p_colErrores);
    });
  }
  return trap.ok();
}

bool clsDravonSalida::booImprimirHojaInternet(const std::string& p_strModeloDocumento,
                                              const rt::CollectionRef& p_colValores) {
  rt::Trap trap("Imprimir Hoja Internet");
  rt::CollectionRef colImpresiones = rt::Collection::create();

  std::string strRuta, strRutaAjustada;
  trap([&] {
    strRuta = rt::Required(clsGestorParametros).strValor("F_INTERNET");
    strRutaAjustada = FuncConversionYColecciones::strAbreviarRuta(
        strRuta, rt::Required(clsGestorObjetos).lngLongitud("INTERNET", "XML_NOM_FIC_AJUSTADO"));
  });

  const ModeloPresentacion* modelo = ModeloDe(p_strModeloDocumento);
  std::unique_ptr<iDeclaracion> declaracion;
  trap([&] {
    declaracion = modelos::CrearDeclaracion(p_strModeloDocumento);
    if (modelo == nullptr || declaracion == nullptr) trap.fail();
  });

  if (declaracion != nullptr) {
    const std::int32_t lngMiembros = trap.value([&] { return rt::Required(p_colValores).Count(); }, 0);
    for (std::int32_t i = 1; i <= lngMiembros; ++i) {
      bool booSeguir = true;
      trap([&] {
        rt::CollectionRef colMiembro = p_colValores->Item(i).toCollection();
        if (i == 1) {
          // The cover-sheet values go into the first declaration's internet
          // data, each on its own: a file that cannot be asked about fails
          // its date and its length, the rest is still stored.
          const ValoresDeclaracion datos = valores(colMiembro);
          trap([&] { datos.asignar("INTERNET", "RUTA_INT", strRuta); });
          trap([&] { datos.asignar("INTERNET", "XML_NOM_FIC_AJUSTADO", strRutaAjustada); });
          trap([&] { datos.asignar("INTERNET", "FECHA_INT", rt::FileDateTime(strRuta).dateForm()); });
          trap([&] {
            datos.asignar("INTERNET", "TAMANO_INT",
                          FuncConversionYColecciones::strPonerSeparadoresMiles(std::to_string(rt::FileLen(strRuta))));
          });
          trap([&] { datos.asignar("INTERNET", "NUM_DECL", lngMiembros); });
        }
        rt::CollectionRef colImpresion = rt::Collection::create();
        if (!declaracion->booObtenerMAC_IMP(rt::Required(clsGestorObjetos), colMiembro, colImpresion)) {
          trap.fail();
          booSeguir = false;
          return;
        }
        colImpresiones->Add(colImpresion);
      });
      if (!booSeguir) break;
    }
  }
  declaracion.reset();

  if (trap.ok()) {
    ::ClsProcesadorImpresion* impresora = nullptr;
    trap([&] { impresora = &rt::Required(ClsProcesadorImpresion); });
    if (impresora != nullptr) {
      // The run's own sheets: their job is named by number 0.
      trap([&] { impresora->lngNumeroDeclaracion(0); });
      if (colImpresiones->Count() > 1) {
        trap([&] {
          impresora->Imprimir(colImpresiones->Item(1).toCollection(), kHojaVariasDeclaraciones, modelo->tituloHoja);
        });
        rt::CollectionRef colListado = rt::Collection::create();
        if (trap.when([&] { return booCargarColeccionListado(p_colValores, colListado); })) {
          trap([&] {
            impresora->ImprimirListado(colImpresiones->Item(1).toCollection(), colListado, kListado, kFilasPorPagina,
                                       modelo->tituloListado);
          });
        } else {
          trap.fail();
        }
        colListado.reset();
        trap([&] { impresora->FinImpresion(); });
      } else {
        trap([&] {
          impresora->Imprimir(colImpresiones->Item(1).toCollection(), kHojaUnaDeclaracion, modelo->tituloHoja);
        });
        trap([&] { impresora->FinImpresion(); });
      }
    }
  }
  return trap.ok();
}

// One row per declaration: its number in the listing and the five values the
// listing shows, each keyed by the property's code.
bool clsDravonSalida::booCargarColeccionListado(const rt::CollectionRef& p_colDatosInternet,
                                                const rt::CollectionRef& p_colListado) {
  rt::Trap trap("Cargar Colección Listado");
  trap([&] {
    ::clsGestorObjetos& gestor = rt::Required(clsGestorObjetos);
    std::int16_t intFila = 1;
    for (const rt::Variant& miembro : rt::Required(p_colDatosInternet)) {
      const ValoresDeclaracion datos = valores(miembro.toCollection());
      rt::CollectionRef colFila = rt::Collection::create();
      colFila->Add(intFila, Clave(gestor, "NUM_LIST"));
      for (std::size_t j = 1; j < kFilaListado.size(); ++j)
        colFila->Add(datos.texto("INTERNET", kFilaListado[j]), Clave(gestor, kFilaListado[j]));
      rt::Required(p_colListado).Add(colFila);
      ++intFila;
    }
  });
  return trap.ok();
}

// Adds a tax identifier, upper-cased and trimmed, to the identifiers met so
// far; false, without a box, when it is already there.
bool clsDravonSalida::booAñadirNIF(const std::string& p_strNIF, const rt::CollectionRef& p_colNIFFichero) {
  const std::string strNIF = rt::Trim(rt::UCase(p_strNIF));
  // The key carries a mark in front so that an empty identifier is a key too.
  const std::string strClave = "NIF " + strNIF;
  if (rt::Required(p_colNIFFichero).Exists(strClave)) return false;
  p_colNIFFichero->Add(strNIF, strClave);
  return true;
}
