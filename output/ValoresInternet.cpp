// The internet values of one declaration: what its own part of the filing
// file carries (the INTERNET object of the declaration's values, handed to
// the filing-file writer with its print values) and what the end of the run
// needs for its checks, the filing header, the cover sheet and the listing
// (the INTERNET object of the declaration's internet data). On the way the
// declarant's bank account parts are zero-padded, or emptied when there is
// no account.
//
// Six steps run in a fixed order, each whatever the others returned; every
// step traps its own faults under its own name and the whole is true only
// when all six were.
#include <array>
#include <string>

#include "conversions/FuncConversionYColecciones.h"
#include "output/MensajesDravon.h"
#include "output/clsDravonSalida.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

namespace {

using decl::ValoresDeclaracion;

// Where each model keeps its result amounts; an empty name means the model
// has no such amount, which then counts as zero.
enum class Grupo { General, Simplificado, Modelo331, Anual, AnualSimplificado };

struct ImportesModelo {
  const char* modelo;
  Grupo grupo;
  const char* objeto;
  const char* compensar;
  const char* devolver;
  const char* total;
  const char* resultado;
  const char* sinActividad;
};

constexpr std::array<ImportesModelo, 7> kImportes{{
    {"300", Grupo::General, "DEC_300", "COMPENSAR", "", "TOTAL", "RESULTADO", "SIN_ACT"},
    {"320", Grupo::General, "DEC_300", "COMPENSAR", "", "TOTAL", "RESULTADO", "SIN_ACT"},
    {"330", Grupo::General, "DEC_300", "COMPENSAR", "", "TOTAL", "RESULTADO", "SIN_ACT"},
    {"310", Grupo::Simplificado, "DEC_310", "RES_COMPENSAR", "", "TOTAL_DEUDA", "", "SIN_ACT"},
    {"331", Grupo::Modelo331, "DEC_331", "RES_COMP", "RES_DEV", "", "", "SIN_ACT"},
    {"390", Grupo::Anual, "DEC_390", "A_COMP", "A_DEV", "TOT_DT", "RES", "SIN_ACT"},
    {"391", Grupo::AnualSimplificado, "DEC_391", "A_COMPENSAR", "A_DEVOLVER", "TOTAL_DEUDA_TRIBUTARIA", "RESULTADO",
     "SIN_ACT"},
}};

// The amounts of a model, or nullptr when the model is none of the seven.
const ImportesModelo* ImportesDe(const std::string& p_strModelo) {
  for (const ImportesModelo& m : kImportes)
    if (p_strModelo == m.modelo) return &m;
  return nullptr;
}

// The amounts of the declaration's model; a model that is none of the seven
// fails the step (without a box) and gives nullptr.
const ImportesModelo* ImportesDeLaDeclaracion(const ValoresDeclaracion& v, rt::Trap& trap) {
  const ImportesModelo* m = ImportesDe(v.texto("DECLARACION", "MODELO"));
  if (m == nullptr) trap.fail();
  return m;
}

// The amounts of one declaration as its model holds them.
struct Importes {
  rt::Currency compensar, devolver, total, resultado;
  bool sinActividad = false;
};

rt::Currency Importe(const ValoresDeclaracion& v, const ImportesModelo& m, const char* p_strPropiedad) {
  return *p_strPropiedad == '\0' ? rt::Currency() : v.importe(m.objeto, p_strPropiedad);
}

Importes LeerImportes(const ValoresDeclaracion& v, const ImportesModelo& m) {
  Importes i;
  i.sinActividad = v.marca(m.objeto, m.sinActividad);
  i.compensar = Importe(v, m, m.compensar);
  i.devolver = Importe(v, m, m.devolver);
  i.total = Importe(v, m, m.total);
  i.resultado = Importe(v, m, m.resultado);
  return i;
}

bool NoCero(rt::Currency p_cur) { return !p_cur.isZero(); }
bool Positivo(rt::Currency p_cur) { return p_cur > rt::Currency(); }

// The result type: its code in the filing and its letter for the listing.
struct TipoResultado {
  std::int32_t codigo;
  const char* letra;
};
constexpr TipoResultado kCompensar{0, "C"};
constexpr TipoResultado kSinActividad{1, "S"};
constexpr TipoResultado kCero{2, "Z"};
constexpr TipoResultado kIngresar{3, "I"};
constexpr TipoResultado kDevolver{4, "D"};

TipoResultado Tipo(Grupo p_grupo, const Importes& i) {
  switch (p_grupo) {
    case Grupo::General:
    case Grupo::Simplificado:
      if (NoCero(i.total)) return kIngresar;
      if (NoCero(i.compensar)) return kCompensar;
      break;
    case Grupo::Modelo331:
      if (NoCero(i.devolver)) return kDevolver;
      if (NoCero(i.compensar)) return kCompensar;
      break;
    case Grupo::Anual:
    case Grupo::AnualSimplificado:
      if (NoCero(i.total)) return kIngresar;
      if (NoCero(i.compensar)) return kCompensar;
      if (NoCero(i.devolver)) return kDevolver;
      break;
  }
  return i.sinActividad ? kSinActividad : kCero;
}

enum class FormaPago { Ninguna, Ingreso, Devolucion };

// How the result is settled; model 310 looks for amounts above zero, the
// others for amounts different from zero.
FormaPago Forma(Grupo p_grupo, const Importes& i) {
  switch (p_grupo) {
    case Grupo::General:
      if (NoCero(i.compensar)) return FormaPago::Ninguna;
      return NoCero(i.total) ? FormaPago::Ingreso : FormaPago::Ninguna;
    case Grupo::Simplificado:
      if (Positivo(i.compensar)) return FormaPago::Ninguna;
      return Positivo(i.total) ? FormaPago::Ingreso : FormaPago::Ninguna;
    case Grupo::Modelo331: return NoCero(i.devolver) ? FormaPago::Devolucion : FormaPago::Ninguna;
    case Grupo::Anual:
    case Grupo::AnualSimplificado:
      if (NoCero(i.compensar)) return FormaPago::Ninguna;
      if (NoCero(i.devolver)) return FormaPago::Devolucion;
      return NoCero(i.total) ? FormaPago::Ingreso : FormaPago::Ninguna;
  }
  return FormaPago::Ninguna;
}

// The text in FORMA_PAGO of a refund without an account.
constexpr char kSinCuentaDevolucion[] = "---------------";

}  // namespace

bool clsDravonSalida::booObtenerValoresInternetXML(const rt::CollectionRef& p_colDEC_Valores,
                                                   const rt::CollectionRef& p_DatosInternet) {
  rt::Trap trap("booObtenerValoresInternetXML");
  // Every step runs whatever the ones before it returned.
  trap.step([&] { return booObtenerDireccionXML(p_colDEC_Valores); });
  trap.step([&] { return booObtenerTipoResultadoXML(p_colDEC_Valores, p_DatosInternet); });
  trap.step([&] { return booObtenerImporteResultadoXML(p_colDEC_Valores, p_DatosInternet); });
  trap.step([&] { return booObtenerDatosDomiciliacion(p_colDEC_Valores, p_DatosInternet); });
  trap.step([&] { return booObtenerFormaPagoXML(p_colDEC_Valores, p_DatosInternet); });
  trap.step([&] { return booObtenerValoresImpresoInternet(p_colDEC_Valores, p_DatosInternet); });
  return trap.ok();
}

// Step 1: letter, floor and door of the address in one element, one blank
// between them; empty parts keep their blanks.
bool clsDravonSalida::booObtenerDireccionXML(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("booObtenerDireccionXML");
  trap([&] {
    const ValoresDeclaracion v = valores(p_colDEC_Valores);
    const std::string strElemento =
        v.texto("DECLARANTE", "LETRA") + " " + v.texto("DECLARANTE", "PISO") + " " + v.texto("DECLARANTE", "MANO");
    v.asignar("INTERNET", "XML_ELEM", strElemento);
  });
  return trap.ok();
}

// Step 2: the result type, as a code in the declaration's values and as a
// letter in its internet data.
bool clsDravonSalida::booObtenerTipoResultadoXML(const rt::CollectionRef& p_colDEC_Valores,
                                                 const rt::CollectionRef& p_DatosInternet) {
  rt::Trap trap("booObtenerTipoResultadoXML");
  trap([&] {
    const ValoresDeclaracion v = valores(p_colDEC_Valores);
    const ImportesModelo* m = ImportesDeLaDeclaracion(v, trap);
    if (m == nullptr) return;
    const TipoResultado tipo = Tipo(m->grupo, LeerImportes(v, *m));
    v.asignar("INTERNET", "XML_RDO_XML", tipo.codigo);
    valores(p_DatosInternet).asignar("INTERNET", "TIPO_RESULTADO", tipo.letra);
  });
  return trap.ok();
}

// Step 3: the result amount in display form: empty for zero in the internet
// data, "0,00" for zero in the declaration's values.
bool clsDravonSalida::booObtenerImporteResultadoXML(const rt::CollectionRef& p_colDEC_Valores,
                                                    const rt::CollectionRef& p_DatosInternet) {
  rt::Trap trap("booObtenerImporteResultadoXML");
  std::string strImporte;
  bool booCalculado = false;
  trap([&] {
    const ValoresDeclaracion v = valores(p_colDEC_Valores);
    const ImportesModelo* m = ImportesDeLaDeclaracion(v, trap);
    if (m == nullptr) return;
    const Importes i = LeerImportes(v, *m);
    rt::Currency curImporte;
    switch (m->grupo) {
      case Grupo::General: curImporte = NoCero(i.compensar) ? i.resultado : i.total; break;
      case Grupo::Simplificado:
        curImporte = NoCero(i.compensar) ? -i.compensar : (Positivo(i.total) ? i.total : rt::Currency());
        break;
      case Grupo::Anual:
      case Grupo::AnualSimplificado:
        curImporte = (NoCero(i.compensar) || NoCero(i.devolver)) ? i.resultado : i.total;
        break;
      case Grupo::Modelo331: curImporte = -i.devolver; break;
    }
    // An amount to pay is always the total due as the store holds it now.
    if (m->grupo != Grupo::Modelo331 && Positivo(curImporte)) curImporte = v.importe(m->objeto, m->total);

    strImporte = FuncConversionYColecciones::strCurrencyMEM_PAN(curImporte, true, 2, false);
    booCalculado = true;
  });
  if (booCalculado) {
    trap([&] { valores(p_DatosInternet).asignar("INTERNET", "RESULTADO", strImporte); });
    trap([&] {
      valores(p_colDEC_Valores)
          .asignar("INTERNET", "XML_IMP_TOT", rt::TrimBlanks(strImporte).empty() ? std::string("0,00") : strImporte);
    });
  }
  return trap.ok();
}

// Step 4: the bank account. With one, its parts are written back zero-padded
// and the internet data gets them as read, joined by "-"; without one, the
// parts are emptied.
bool clsDravonSalida::booObtenerDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores,
                                                   const rt::CollectionRef& p_DatosInternet) {
  rt::Trap trap("booObtenerDatosDomiciliacion");
  std::array<std::string, 4> strCuenta;
  bool booCuenta = false;
  trap([&] { booCuenta = booDatosDomiciliacion(p_colDEC_Valores, strCuenta); });
  if (booCuenta) {
    trap.step([&] { return booFormatearDatosDomiciliacion(p_colDEC_Valores, strCuenta); });
    trap([&] {
      valores(p_DatosInternet)
          .asignar("INTERNET", "FORMA_PAGO",
                   strCuenta[0] + "-" + strCuenta[1] + "-" + strCuenta[2] + "-" + strCuenta[3]);
    });
  } else {
    trap.step([&] { return booVaciarDatosDomiciliacion(p_colDEC_Valores); });
  }
  return trap.ok();
}

// Step 5: the payment method, as a code in the declaration's values and as
// the text of the listing's payment column in the internet data.
bool clsDravonSalida::booObtenerFormaPagoXML(const rt::CollectionRef& p_colDEC_Valores,
                                             const rt::CollectionRef& p_DatosInternet) {
  rt::Trap trap("booObtenerFormaPagoXML");
  trap([&] {
    const ValoresDeclaracion v = valores(p_colDEC_Valores);
    const ValoresDeclaracion datos = valores(p_DatosInternet);
    const ImportesModelo* m = ImportesDeLaDeclaracion(v, trap);
    if (m == nullptr) return;
    const FormaPago forma = Forma(m->grupo, LeerImportes(v, *m));
    std::array<std::string, 4> strCuenta;
    const bool booCuenta = booDatosDomiciliacion(p_colDEC_Valores, strCuenta);

    std::int32_t lngCodigo = 3;
    std::string strFormaPago;
    switch (forma) {
      case FormaPago::Ingreso:
        lngCodigo = booCuenta ? 2 : 1;
        strFormaPago = booCuenta ? datos.texto("INTERNET", "FORMA_PAGO") : strTextoMensaje(salida::mensajes::m387);
        break;
      case FormaPago::Devolucion:
        lngCodigo = booCuenta ? 2 : 3;
        strFormaPago = booCuenta ? datos.texto("INTERNET", "FORMA_PAGO") : std::string(kSinCuentaDevolucion);
        break;
      case FormaPago::Ninguna: break;
    }
    v.asignar("INTERNET", "XML_FP_XML", lngCodigo);
    datos.asignar("INTERNET", "FORMA_PAGO", strFormaPago);
  });
  return trap.ok();
}

// Step 6: the values that identify the declaration in the filing, copied
// into the internet data, and the origin code made from two of them.
bool clsDravonSalida::booObtenerValoresImpresoInternet(const rt::CollectionRef& p_colDEC_Valores,
                                                       const rt::CollectionRef& p_DatosInternet) {
  rt::Trap trap("booObtenerValoresImpresoInternet");
  // One statement per copy: a fault in one leaves the others done.
  auto copiar = [&](const char* p_strObjeto, const char* p_strPropiedad, const char* p_strDestino, auto leer) {
    trap([&] {
      const ValoresDeclaracion v = valores(p_colDEC_Valores);
      valores(p_DatosInternet).asignar("INTERNET", p_strDestino, leer(v, p_strObjeto, p_strPropiedad));
    });
  };
  auto texto = [](const ValoresDeclaracion& v, const char* o, const char* p) { return rt::Variant(v.texto(o, p)); };
  auto entero = [](const ValoresDeclaracion& v, const char* o, const char* p) { return rt::Variant(v.entero(o, p)); };
  copiar("DECLARACION", "MODELO", "XML_MODELO", texto);
  copiar("DECLARACION", "EJERCICIO", "XML_EJERCICIO", entero);
  copiar("DECLARACION", "PER_DES", "XML_PERIODO", texto);
  copiar("DECLARANTE", "NIF", "XML_NIF", texto);
  copiar("DECLARANTE", "NOMBRE", "XML_NOMBRE", texto);
  copiar("DECLARACION", "PERIODO", "XML_COD_PERIODO", texto);
  trap([&] {
    const ValoresDeclaracion datos = valores(p_DatosInternet);
    datos.asignar("INTERNET", "XML_ORIGEN",
                  "QRN" + datos.texto("INTERNET", "XML_MODELO") +
                      rt::Right(std::to_string(datos.entero("INTERNET", "XML_EJERCICIO")), 2));
  });
  return trap.ok();
}
