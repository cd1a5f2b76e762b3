// The barcode values of one declaration: the block of values the barcode
// record and the printed forms carry that the data file does not hold in
// that form (kind of entry and operation, dates, result in hundredths,
// collection point, two-digit year, period, origins, invoice and
// direct-debit indicators, activity class and code, and for the annual
// summaries 390 and 391 the two invoice-series tables).
//
// booObtenerValoresPDF writes them into OTROS and DECLARANTE; every value is
// written even after a fault in another, and a fault shows a box titled
// "booObtenerValoresPDF" and fails the step. An invoice table that cannot be
// formed fails the step too, so the barcode record never goes out with an
// empty table.
//
// An invoice-series table holds rows 01..12 of series (trimmed,
// blank-filled), first and last number (zero-filled, all blanks for 0) at
// the declared widths of their properties, then blanks up to 390 characters.
// A row field that cannot be formed (wider than its width, a negative
// number) and rows wider than 390 in all each show a box under the table's
// title; the other rows are still gone through, and the table is then "".
#include <cstdio>
#include <string>
#include <tuple>

#include "conversions/FuncConversionYColecciones.h"
#include "declarations/Principal.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "output/clsDravonSalida.h"
#include "runtime/Clock.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

constexpr char kTituloValores[] = "booObtenerValoresPDF";
constexpr char kTituloAIngresar[] = "booAIngresar";
constexpr char kTituloEmitidas[] = "strTablaFacturasEmitidasPDF";
constexpr char kTituloRecibidas[] = "strTablaFacturasRecibidasPDF";

// The whole width of an invoice-series table.
constexpr std::int32_t kAnchoTablaFacturas = 390;

// A number with exactly `ancho` digits, leading zeros included; 0 gives ""
// (the caller fills the field with blanks).
std::string NumeroTabla(std::int32_t numero, std::int32_t ancho, const std::string& propiedad) {
  // Tested before any padding, because the minus sign would count as a digit: -5 at width 4 would
  // come out as "00-5".
  if (numero < 0) rt::raise(rt::kInvalidCall, propiedad + ": el número " + rt::Str(numero) + " es negativo");
  if (numero == 0) return std::string();
  std::string cifras = rt::Str(numero);
  // Must come before the padding: the subtraction below is unsigned, so 5 digits at width 4 would
  // wrap to a huge count instead of going negative.
  if (static_cast<std::int32_t>(cifras.size()) > ancho) {
    rt::raise(rt::kOverflow, propiedad + ": el número " + cifras + " tiene más de " + rt::Str(ancho) + " cifras");
  }
  return std::string(static_cast<std::size_t>(ancho) - cifras.size(), '0') + cifras;
}

// The text followed by blanks up to `ancho`; wider text is a fault.
std::string Relleno(const std::string& texto, std::int32_t ancho, const std::string& propiedad) {
  if (ancho < 0 || static_cast<std::int32_t>(texto.size()) > ancho) {
    rt::raise(rt::kOverflow, propiedad + ": '" + texto + "' no cabe en " + rt::Str(ancho) + " caracteres");
  }
  // An empty text becomes all blanks, which is how the "" that NumeroTabla gives for 0 turns into
  // a blank field.
  return texto + std::string(static_cast<std::size_t>(ancho) - texto.size(), ' ');
}

// The date in eight digits (YYYYMMDD) or six (YYMMDD).
std::string FechaIngreso(const rt::Date& hoy, bool cuatroCifras) {
  char texto[16];
  if (cuatroCifras) {
    std::snprintf(texto, sizeof texto, "%04d%02d%02d", hoy.year, hoy.month, hoy.day);
  } else {
    std::snprintf(texto, sizeof texto, "%02d%02d%02d", hoy.year % 100, hoy.month, hoy.day);
  }
  return texto;
}

}  // namespace

bool clsDravonSalida::booAIngresar(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap(kTituloAIngresar);
  return trap.value(
      [&] {
        const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
        const std::string modelo = v.texto("DECLARACION", "MODELO");
        rt::Currency importe;
        if (modelo == "300" || modelo == "320" || modelo == "330") {
          importe = v.importe("DEC_300", "TOTAL");
        } else if (modelo == "310") {
          importe = v.importe("DEC_310", "TOTAL_DEUDA");
        } else if (modelo == "390") {
          importe = v.importe("DEC_390", "TOT_DT");
        } else if (modelo == "391") {
          importe = v.importe("DEC_391", "TOTAL_DEUDA_TRIBUTARIA");
        }
        return importe.raw() > 0;
      },
      false);
}

std::string clsDravonSalida::strTablaFacturas(const rt::CollectionRef& p_colDEC_Valores, const std::string& p_strLibro,
                                              const std::string& p_strTitulo, bool& p_booFormada) {
  rt::Trap trap(p_strTitulo);
  std::string tabla;
  p_booFormada = false;
  ::clsGestorObjetos* gestor = nullptr;
  if (!trap([&] { gestor = &rt::Required(clsGestorObjetos); })) return std::string();
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
  for (int fila = 1; fila <= 12; ++fila) {
    const std::string nn = rt::ZeroPad(fila, 2);
    const std::string serie = p_strLibro + "_SERIE_" + nn;
    const std::string inicio = p_strLibro + "_INICIO_" + nn;
    const std::string fin = p_strLibro + "_FIN_" + nn;
    trap(
        [&] { tabla += Relleno(rt::Trim(v.texto("FACTURAS", serie)), gestor->lngLongitud("FACTURAS", serie), serie); });
    for (const std::string& numero : {inicio, fin}) {
      trap([&] {
        const std::int32_t ancho = gestor->lngLongitud("FACTURAS", numero);
        tabla += Relleno(NumeroTabla(v.entero("FACTURAS", numero), ancho, numero), ancho, numero);
      });
    }
  }
  trap([&] { tabla = Relleno(tabla, kAnchoTablaFacturas, p_strLibro + " (12 filas)"); });
  p_booFormada = trap.ok();
  return trap.ok() ? tabla : std::string();
}

std::string clsDravonSalida::strTablaFacturasEmitidasPDF(const rt::CollectionRef& p_colDEC_Valores) {
  bool formada = false;
  return strTablaFacturas(p_colDEC_Valores, "EMI", kTituloEmitidas, formada);
}

std::string clsDravonSalida::strTablaFacturasRecibidasPDF(const rt::CollectionRef& p_colDEC_Valores) {
  bool formada = false;
  return strTablaFacturas(p_colDEC_Valores, "REC", kTituloRecibidas, formada);
}

bool clsDravonSalida::booObtenerValoresPDF(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet,
                                           bool p_booQEL) {
  rt::Trap trap(kTituloValores);
  std::string facturas;
  trap([&] { facturas = rt::Required(clsGestorParametros).strValor("FACTURAS"); });
  // Without the store nothing can be worked out.
  if (!trap([&] { rt::Required(clsGestorObjetos); })) return false;
  const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
  std::string modelo;
  trap([&] { modelo = v.texto("DECLARACION", "MODELO"); });
  const bool ingresar = booAIngresar(p_colDEC_Valores);
  auto otros = [&](const char* propiedad, auto&& valor) {
    trap([&] { v.asignar("OTROS", propiedad, rt::Variant(std::string(valor()))); });
  };

  otros("PDF_TIPO_ENTRADA", [&] { return !ingresar ? "D" : (p_booInternet ? "R" : "F"); });
  otros("PDF_TIPO_OPERACION", [&] { return ingresar ? "3" : "1"; });
  // Both dates show one clock reading, so they never straddle midnight.
  rt::Date hoy;
  trap([&] { hoy = rt::Now(); });
  otros("PDF_FEC_INGRESO_8", [&] { return FechaIngreso(hoy, true); });
  otros("PDF_FEC_INGRESO_6", [&] { return FechaIngreso(hoy, false); });
  otros("PDF_RESULTADO", [&] {
    namespace fcc = FuncConversionYColecciones;
    const rt::Currency resultado = Principal::curResultado(v.gestor(), modelo, p_colDEC_Valores);
    return fcc::strQuitarPuntoDecimal(fcc::strCurrencyMEM_FIC(resultado, 2));
  });
  otros("PDF_CAJA", [&] { return p_booInternet ? "INTERNET" : ""; });
  otros("PDF_EJERCICIO_GB", [&] {
    char anyo[16];
    std::snprintf(anyo, sizeof anyo, "%04d", static_cast<int>(v.entero("DECLARACION", "EJERCICIO")));
    return std::string(anyo).substr(2, 2);
  });
  otros("PDF_PERIODO", [&] { return v.texto("DECLARACION", "PERIODO"); });
  otros("PDF_ORIGEN_PDF", [&] { return p_booQEL ? "1" : "2"; });
  otros("PDF_ORIGEN_GRAB", [&] { return p_booInternet ? "2" : "1"; });

  trap([&] {
    const std::string epigrafe = v.texto("DECLARANTE", "ACT_EPI");
    v.asignar("DECLARANTE", "ACT_CL", rt::Variant(epigrafe.substr(0, epigrafe.empty() ? 0 : 1)));
    if (!rt::Trim(epigrafe).empty()) v.asignar("DECLARANTE", "AP_EPIG", rt::Variant(epigrafe.substr(1)));
  });

  otros("PDF_FACTURAS", [&] { return rt::UCase(facturas) == "S" ? "T" : "P"; });
  otros("PDF_DOMICILIACION", [&] { return strMarcaDomiciliacion(v); });

  if (modelo == "390" || modelo == "391") {
    for (auto [propiedad, libro, titulo] : {std::tuple{"PDF_FACTURAS_EMI", "EMI", kTituloEmitidas},
                                            std::tuple{"PDF_FACTURAS_REC", "REC", kTituloRecibidas}}) {
      bool formada = false;
      const std::string tabla = strTablaFacturas(p_colDEC_Valores, libro, titulo, formada);
      if (!formada) trap.fail();  // its own box has said why
      trap([&, propiedad = propiedad] { v.asignar("OTROS", propiedad, rt::Variant(tabla)); });
    }
  }
  return trap.ok();
}
