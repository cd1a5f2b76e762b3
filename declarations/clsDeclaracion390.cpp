// Model 390, the annual summary of the general regime: the annual checks,
// booValidaciones390 with its settlement rules, and the class's rule list.
// The invoice-book checks are in LibroFacturas.cpp.
#include "declarations/clsDeclaracion390.h"

#include <string>

#include "declarations/LibroFacturas.h"
#include "declarations/MensajesAnuales.h"
#include "declarations/ReglasAnuales.h"
#include "declarations/ReglasComunes.h"
#include "runtime/Text.h"
#include "validation/clsValNIF.h"

using namespace decl;

namespace {

constexpr char M[] = "DEC_390";
constexpr char D[] = "DECLARACION";

// The summary covers the whole year: period "0".
bool booPeriodoAnual(const std::string&, const std::string& p_strPeriodo) { return rt::Trim(p_strPeriodo) == "0"; }

// "076" (AVI) when the nine activity amounts are all zero and SIN_ACT is not
// set; "078" when SIN_ACT is set and one of them is not zero. All nine are
// read first, then the flag; an amount whose read faults counts as zero.
bool booValidarSinActividad(const Ambito& a) {
  Regla r(a, titulos::kSinActividad);
  constexpr struct {
    const char* objeto;
    const char* propiedad;
  } kImportes[] = {{D, "TOT_CT"},   {D, "ID_TOT"},    {M, "OE_TOT"},    {M, "OE_RE_AGR"}, {M, "OE_RE_EQ"},
                   {M, "OE_SB_EX"}, {M, "OE_SB_PER"}, {M, "OE_SB_IMP"}, {M, "OE_SB_FIN"}};
  rt::Currency importes[9];
  for (int i = 0; i < 9; ++i)
    importes[i] = r.valor([&] { return r.importe(kImportes[i].objeto, kImportes[i].propiedad); }, rt::Currency());
  bool sinActividad = false;
  r([&] { sinActividad = r.marca(M, "SIN_ACT"); });
  bool hayActividad = false;
  for (const rt::Currency& importe : importes)
    if (!importe.isZero()) {
      hayActividad = true;
      break;
    }
  if (!hayActividad && !sinActividad) r.informar(mensajes::m076);
  if (sinActividad && hayActividad) r.informar(mensajes::m078);
  return r.ok();
}

// Deductions declared (one of the six deduction amounts not zero) with all
// five deduction components zero, that is ID_TOT alone: "171". The five
// additional-information amounts are read as well, and used for nothing else.
bool booValidarIvaDeducible(const Ambito& a) {
  Regla r(a, titulos::kAnual);
  constexpr const char* kDeducciones[] = {"ID_OI", "ID_IM", "ID_AI", "ID_RE", "ID_RI", "ID_TOT"};
  constexpr const char* kInformacion[] = {"IA_EXIS_INI", "IA_EXIS_FIN", "IA_BC_BI4", "IA_GS_TOT", "IA_BI_TOT"};
  rt::Currency deducciones[6];
  rt::Currency informacion[5];
  for (int i = 0; i < 6; ++i) deducciones[i] = r.valor([&] { return r.importe(D, kDeducciones[i]); }, rt::Currency());
  for (int i = 0; i < 5; ++i) informacion[i] = r.valor([&] { return r.importe(M, kInformacion[i]); }, rt::Currency());
  bool declaradas = false;
  for (const rt::Currency& d : deducciones)
    if (!d.isZero()) {
      declaradas = true;
      break;
    }
  if (declaradas) {
    bool componentes = false;
    for (int i = 0; i < 5; ++i)
      if (!deducciones[i].isZero()) {
        componentes = true;
        break;
      }
    if (!componentes) r.informar(mensajes::m171);
  }
  return r.ok();
}

// Late-payment interest cannot be filed over the internet: "174" once when
// INTDEM is above zero, or COD_VAR is exactly "1" or "4" with VAR_VAL above
// zero. The three values are read first; one whose read faults keeps its
// initial value (zero, empty), so a fault alone reports nothing but fails.
bool booValidarPresentacionInternet(const Ambito& a) {
  Regla r(a, titulos::kAnual);
  const rt::Currency cero;
  const rt::Currency intereses = r.valor([&] { return r.importe(M, "INTDEM"); }, rt::Currency());
  const std::string codigo = r.valor([&] { return r.texto(M, "COD_VAR"); }, std::string());
  const rt::Currency valor = r.valor([&] { return r.importe(M, "VAR_VAL"); }, rt::Currency());
  if (intereses > cero || ((codigo == "1" || codigo == "4") && valor > cero)) r.informar(mensajes::m174);
  return r.ok();
}

// Operations in the agriculture regime need a valid tax identifier: "175".
// Every valid identifier passes, whatever kind of taxpayer it denotes.
bool booValidarRegimenAgricultura(const Ambito& a) {
  Regla r(a, titulos::kAnual);
  clsValNIF nif;
  const rt::Currency agricultura = r.valor([&] { return r.importe(M, "OE_RE_AGR"); }, rt::Currency());
  std::string identificador;
  r([&] { identificador = r.texto("DECLARANTE", "NIF"); });
  r([&] { nif.strValor(identificador); });
  if (r.cuando([&] { return !agricultura.isZero() && !nif.booVal_Correcto(); })) r.informar(mensajes::m175);
  return r.ok();
}

// "377" when COD_VAR, blanks removed, is "2" or "3" and COMPLEM is not set.
// COD_VAR is read first, then COMPLEM; a value whose read faults keeps its
// initial value (empty, not set).
bool booValidarCodigoVariable(const Ambito& a) {
  Regla r(a, titulos::kCodigoVariable);
  std::string codigo;
  bool complementaria = false;
  r([&] { codigo = rt::Trim(r.texto(M, "COD_VAR")); });
  r([&] { complementaria = r.marca(D, "COMPLEM"); });
  if ((codigo == "2" || codigo == "3") && !complementaria) r.informar(mensajes::m377);
  return r.ok();
}

// A negative result (RES below zero) without SIN_ACT needs at least one
// invoice series, issued or received: else "172". A value whose read faults
// keeps its initial value.
bool booValidarSeriesResultadoNegativo(const Ambito& a) {
  Regla r(a, titulos::kAnual);
  bool sinAct = false;
  r([&] { sinAct = r.marca(M, "SIN_ACT"); });
  const rt::Currency resultado = r.valor([&] { return r.importe(M, "RES"); }, rt::Currency());
  if (!(resultado < rt::Currency()) || sinAct) return r.ok();
  // Both series of each pair are read; one whose read faults counts as blank.
  bool hayRegistros = false;
  for (std::int16_t fila = 1; fila <= 12 && !hayRegistros; ++fila) {
    std::string emitida, recibida;
    r([&] { emitida = r.texto("FACTURAS", facturas::strClave("EMI", "SERIE", fila)); });
    r([&] { recibida = r.texto("FACTURAS", facturas::strClave("REC", "SERIE", fila)); });
    hayRegistros = !rt::Trim(emitida).empty() || !rt::Trim(recibida).empty();
  }
  if (!hayRegistros) r.informar(mensajes::m172);
  return r.ok();
}

bool booValidaciones390(const Ambito& a) {
  Regla r(a, titulos::kValidaciones390);
  booCorrer(r, &reglas390::booValidarEjercicioModeloPeriodo);
  booCorrer(r, &booValidarRegimenAgricultura);
  booCorrer(r, &booValidarSinActividad);
  booCorrer(r, &facturas::booValidarLibroFacturas);
  booCorrer(r, &booValidarIvaDeducible);
  booCorrer(r, &booValidarSeriesResultadoNegativo);
  booCorrer(r, &facturas::booFacturasCorrectas390);
  booCorrer(r, &booValidarCodigoVariable);

  // The settlement amounts, in this order; one whose read faults stays zero.
  rt::Currency idDif, porTolm, ctaTolm, ctaComp, ctaDif, res, aIng, totDt, porAlav, porGip, porRes, aComp, aDev, intDem,
      varVal;
  bool sinAct = false;
  const struct {
    const char* objeto;
    const char* propiedad;
    rt::Currency* destino;
  } kImportes[] = {{D, "ID_DIF", &idDif},     {M, "POR_TOLM", &porTolm}, {M, "CTA_TOLM", &ctaTolm},
                   {M, "CTA_COMP", &ctaComp}, {M, "CTA_DIF", &ctaDif},   {M, "RES", &res},
                   {M, "A_ING", &aIng},       {M, "TOT_DT", &totDt},     {M, "POR_ALAV", &porAlav},
                   {M, "POR_GIP", &porGip},   {M, "POR_RES", &porRes},   {M, "A_COMP", &aComp},
                   {M, "A_DEV", &aDev},       {M, "INTDEM", &intDem},    {M, "VAR_VAL", &varVal}};
  for (const auto& i : kImportes)
    *i.destino = r.valor([&] { return r.importe(i.objeto, i.propiedad); }, rt::Currency());
  r([&] { sinAct = r.marca(M, "SIN_ACT"); });

  const rt::Currency cero;
  const rt::Currency cien = rt::Currency::fromRaw(100 * rt::Currency::kScale);
  // 157: an amount to compensate and one to refund, beside something to pay.
  if (!aComp.isZero() && !aDev.isZero() && (!aIng.isZero() || !intDem.isZero() || !varVal.isZero() || !totDt.isZero()))
    r.informar(mensajes::m157);
  // 151: a settlement difference attributed to the territory without its quota.
  if (!idDif.isZero() && !porTolm.isZero() && ctaTolm.isZero()) r.informar(mensajes::m151);
  // 152: no share above 100.
  if (porTolm > cien || porAlav > cien || porGip > cien || porRes > cien) r.informar(mensajes::m152);
  // 153: the territory's quota less the quota compensated, and the quota
  // difference, are both zero or both not.
  if (r.cuando([&] { return !reglas::booBaseCuotaCoherentes(ctaTolm - ctaComp, ctaDif); })) r.informar(mensajes::m153);
  // 154: a positive result should come with an amount to pay and a total debt.
  if (res > cero && (aIng.isZero() || totDt.isZero()) && !sinAct) r.informar(mensajes::m154);
  // 155: a negative result comes with nothing to pay.
  if (res < cero && (aIng > cero || totDt > cero)) r.informar(mensajes::m155);
  // 158: the four shares always add up to exactly 100.
  if (r.cuando([&] { return porAlav + porGip + porTolm + porRes != cien; })) r.informar(mensajes::m158);
  return r.ok();
}

}  // namespace

namespace decl::reglas390 {

bool booValidarEjercicioModeloPeriodo(const Ambito& a) {
  return reglas::booValidarEjercicioPeriodo(a, titulos::kAnual, &booPeriodoAnual);
}
}  // namespace decl::reglas390

const DescripcionModelo& clsDeclaracion390::Descripcion() {
  static const DescripcionModelo descripcion{
      .objetoPropio = M,
      .internet = &booValidarPresentacionInternet,
      .reglas = reglas::ReglasRegimenGeneral(&booValidaciones390),
  };
  return descripcion;
}

clsDeclaracion390::clsDeclaracion390() : clsDeclaracionBase(Descripcion()) {}

bool clsDeclaracion390::booValidarLibroFacturas(::clsGestorObjetos& p_GestorObjetos,
                                                const rt::CollectionRef& p_Declaracion,
                                                const rt::CollectionRef& p_colErrores) {
  return facturas::booValidarLibroFacturas(ambito(p_GestorObjetos, p_Declaracion, p_colErrores));
}

bool clsDeclaracion390::booFacturasCorrectas390(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Datos,
                                                const rt::CollectionRef& p_colErrores) {
  return facturas::booFacturasCorrectas390(ambito(p_GestorObjetos, p_Datos, p_colErrores));
}
