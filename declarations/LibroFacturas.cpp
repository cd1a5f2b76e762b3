#include "declarations/LibroFacturas.h"

#include <initializer_list>

#include "runtime/Text.h"

namespace decl::facturas {
namespace {

constexpr char F[] = "FACTURAS";
constexpr char D[] = "DECLARACION";
constexpr std::int16_t kFilas = 12;
constexpr std::int32_t kNumeroMaximo = 999999999;

// A read that faults leaves the variable as it was (the fault is shown
// under the rule's title).
void leerTexto(Regla& r, std::string& p_strVariable, const std::string& p_strObjeto,
               const std::string& p_strPropiedad) {
  r([&] { p_strVariable = r.texto(p_strObjeto, p_strPropiedad); });
}
void leerEntero(Regla& r, std::int32_t& p_lngVariable, const std::string& p_strObjeto,
                const std::string& p_strPropiedad) {
  r([&] { p_lngVariable = r.entero(p_strObjeto, p_strPropiedad); });
}

// An amount read on its own: one whose read faults (shown, failing the
// rule) is zero. The value comes back from the trap rather than being
// assigned inside it, so the zero does not depend on the initial store of a
// variable that the fault leaves untouched.
rt::Currency leerImporte(Regla& r, const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return r.valor([&] { return r.importe(p_strObjeto, p_strPropiedad); }, rt::Currency());
}

bool booVacia(const std::string& p_strSerie) { return rt::Trim(p_strSerie).empty(); }

// True when the trimmed series of that row of the book is empty.
bool booSinSerie(Regla& r, const char* p_strLibro, std::int16_t p_intFila) {
  return booVacia(r.texto(F, strClave(p_strLibro, "SERIE", p_intFila)));
}

// True when one of the amounts of p_strObjeto is not zero. Every amount is
// read, each on its own; one whose read faults (shown, failing the rule)
// counts as zero.
bool booAlgunoNoCero(Regla& r, const char* p_strObjeto, std::initializer_list<const char*> p_Importes) {
  bool alguno = false;
  for (const char* importe : p_Importes)
    if (!leerImporte(r, p_strObjeto, importe).isZero()) alguno = true;
  return alguno;
}

}  // namespace

std::string strClave(const std::string& p_strLibro, const char* p_strParte, std::int16_t p_intFila) {
  std::string fila = std::to_string(p_intFila);
  if (fila.size() < 2) fila.insert(0, 2 - fila.size(), '0');
  return p_strLibro + "_" + p_strParte + "_" + fila;
}

bool booValidarLibroFacturas(const Ambito& a) {
  // Nothing here reports: the reference is read by the book checks.
  Regla r(a, titulos::kLibroFacturas, std::string());
  bool resultado = false;
  r([&] {
    if (booValidarFacturas(a, "EMI") && booValidarFacturas(a, "REC")) resultado = true;
  });
  return resultado;
}

bool booValidarFacturas(const Ambito& a, const std::string& p_strLibro) {
  Regla r(a, titulos::kFacturas);
  bool fallo = false;
  if (r.cuando([&] { return booSerieRepetida(a, p_strLibro); })) {
    fallo = true;
    r.informar(mensajes::m165);
  }
  if (!fallo) {
    for (std::int16_t fila = 1; fila <= kFilas; ++fila) {
      if (!r.cuando([&] { return booExisteFilaFactura(a, fila, p_strLibro); })) continue;
      if (!r.cuando([&] { return !booValidarFilaFactura(a, fila, p_strLibro); })) continue;
      fallo = true;
      break;
    }
  }
  return !fallo;
}

bool booSerieRepetida(const Ambito& a, const std::string& p_strLibro) {
  Regla r(a, titulos::kSerieRepetida, std::string());
  std::string serie;
  std::string otra;
  for (std::int16_t i = 1; i <= kFilas; ++i) {
    leerTexto(r, serie, F, strClave(p_strLibro, "SERIE", i));
    if (serie.empty()) continue;  // compared as stored: only a truly empty series is skipped
    for (std::int16_t j = i + 1; j <= kFilas; ++j) {
      leerTexto(r, otra, F, strClave(p_strLibro, "SERIE", j));
      if (otra == serie) return true;
    }
  }
  return false;
}

bool booExisteFilaFactura(const Ambito& a, std::int16_t p_intFila, const std::string& p_strLibro) {
  Regla r(a, titulos::kExisteFilaFactura, std::string());
  std::string serie;
  std::int32_t inicio = 0;
  std::int32_t fin = 0;
  leerTexto(r, serie, F, strClave(p_strLibro, "SERIE", p_intFila));
  leerEntero(r, inicio, F, strClave(p_strLibro, "INICIO", p_intFila));
  leerEntero(r, fin, F, strClave(p_strLibro, "FIN", p_intFila));
  return !booVacia(serie) || inicio != 0 || fin != 0;
}

bool booValidarFilaFactura(const Ambito& a, std::int16_t p_intFila, const std::string& p_strLibro) {
  std::string serie;
  std::int32_t inicio = 0;
  std::int32_t fin = 0;
  // The row's values first, then the reference.
  Regla lectura(a, titulos::kFilaFactura, std::string());
  leerTexto(lectura, serie, F, strClave(p_strLibro, "SERIE", p_intFila));
  leerEntero(lectura, inicio, F, strClave(p_strLibro, "INICIO", p_intFila));
  leerEntero(lectura, fin, F, strClave(p_strLibro, "FIN", p_intFila));
  Regla r(a, titulos::kFilaFactura);
  bool hallazgo = false;
  const auto informar = [&](const Mensaje& m) {
    hallazgo = true;
    r.informar(m);
  };
  if (booVacia(serie))
    informar(mensajes::m166);
  else if (serie.size() > 8)
    informar(mensajes::m167);
  for (const std::int32_t numero : {inicio, fin}) {
    if (numero == 0)
      informar(mensajes::m168);
    else if (numero > kNumeroMaximo)
      informar(mensajes::m169);
  }
  if (fin < inicio) informar(mensajes::m170);
  return !hallazgo;
}

bool booFacturasCorrectas390(const Ambito& a) {
  Regla r(a, titulos::kFacturasCorrectas390);
  const rt::Currency cero;
  // The result is read first; one whose read faults stays zero, so nothing
  // more is examined.
  const rt::Currency resultado = leerImporte(r, "DEC_390", "RES");
  if (!(resultado < cero)) return r.ok();
  if (r.cuando([&] { return !r.importe(D, "TOT_CT").isZero() && booSinSerie(r, "EMI", 1); }))
    r.informar(mensajes::m177);
  // Intra-community acquisitions beside other operations need a second
  // issued series. All six amounts are read; one whose read faults stays
  // zero.
  const rt::Currency adquisiciones = leerImporte(r, D, "AI_BI");
  rt::Currency bases[4];
  constexpr const char* kBases[] = {"RG_BI4", "RG_BI7", "RG_BI16", "RG_BI"};
  for (int i = 0; i < 4; ++i) bases[i] = leerImporte(r, D, kBases[i]);
  const rt::Currency operaciones = leerImporte(r, "DEC_390", "OE_TOT");
  bool otras = !operaciones.isZero();
  for (const rt::Currency& base : bases) otras = otras || base > cero;
  if (!adquisiciones.isZero() && otras) {
    if (r.cuando([&] { return booSinSerie(r, "EMI", 1); }))
      r.informar(mensajes::m178);
    else if (r.cuando([&] { return booSinSerie(r, "EMI", 2); }))
      r.informar(mensajes::m178);
  }
  if (r.cuando([&] { return !r.importe(D, "ID_TOT").isZero() && booSinSerie(r, "REC", 1); }))
    r.informar(mensajes::m179);
  return r.ok();
}

bool booFacturasCorrectas391(const Ambito& a) {
  constexpr char M[] = "DEC_391";
  Regla r(a, titulos::kFacturasCorrectas391);
  // The result is read first; one whose read faults stays zero, so nothing
  // more is examined.
  const rt::Currency resultado = leerImporte(r, M, "RESULTADO");
  if (!(resultado < rt::Currency())) return r.ok();
  // Issued series: any row's series as stored, the first one found ends the search.
  const bool emitidas = r.cuando([&] {
    for (std::int16_t fila = 1; fila <= kFilas; ++fila)
      if (!r.texto(F, strClave("EMI", "SERIE", fila)).empty()) return true;
    return false;
  });
  if (emitidas &&
      !booAlgunoNoCero(
          r, M, {"CUOTA_IVA_DEVENGADO", "IVA_DED_OPER_INT", "IVA_DED_IMPORT", "IVA_DED_ADQ_INTR", "REGUL_BIENES_INV"}))
    r.informar(mensajes::m180);
  if (booAlgunoNoCero(r, M,
                      {"ADQ_IMP_ACT_FIJOS", "REG_BIENES_INV", "IVA_DED_OPER_INT", "IVA_DED_IMPORT", "IVA_DED_ADQ_INTR",
                       "REGUL_BIENES_INV"}) &&
      r.cuando([&] { return booSinSerie(r, "REC", 1); }))
    r.informar(mensajes::m181);
  return r.ok();
}

}  // namespace decl::facturas
