/*
 * Checks the amounts, codes and marks of one model 310 return, with one function per rule. A rule
 * builds its own Regla from the scope, reads its values, compares them, reports through informar
 * and returns ok(); a finding does not end it, so one call can report several codes. Faults act in
 * two ways: a read through Importe, Texto or Marca falls back to an empty value that the
 * comparisons then use, while a fault inside a cuando test counts as the condition being met. A
 * rule that reported nothing but AVI codes still returns true.
 */
#include "declarations/Reglas310.h"

#include <array>
#include <string>
#include <vector>

#include "declarations/ReglasComunes.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"

namespace decl::modelo310 {

namespace {

// Relies on a default-constructed Currency being zero: it is both the fallback of a failed amount
// read and the bound of the sign tests.
const rt::Currency kCero;

// Each read is a statement of its own: a fault shows the rule's box, fails
// the rule and leaves the value empty (0, "", false), and the checks go on.
rt::Currency Importe(Regla& r, const std::string& p_strPropiedad) {
  // The object is fixed because the amounts of these rules sit in DEC_310; Texto and Marca take it
  // as an argument, since their values also come from DECLARANTE or DECLARACION.
  return r.valor([&] { return r.importe("DEC_310", p_strPropiedad); }, kCero);
}
std::string Texto(Regla& r, const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return r.valor([&] { return r.texto(p_strObjeto, p_strPropiedad); }, std::string());
}
bool Marca(Regla& r, const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  return r.valor([&] { return r.marca(p_strObjeto, p_strPropiedad); }, false);
}

// Amounts are tested one by one and not summed: 50 and -50 give true, although they add up to 0.
// An empty list gives false.
bool booAlgunoNoCero(const std::vector<rt::Currency>& p_colImportes) {
  for (const rt::Currency& importe : p_colImportes)
    if (!importe.isZero()) return true;
  return false;
}

// The condition is a plain function pointer, so a lambda passed here must capture nothing. An
// empty list gives true.
bool booTodosCumplen(const std::vector<rt::Currency>& p_colImportes, bool (*p_Condicion)(rt::Currency)) {
  for (const rt::Currency& importe : p_colImportes)
    if (!p_Condicion(importe)) return false;
  return true;
}

bool booEnBlanco(const std::string& p_strTexto) { return rt::Trim(p_strTexto).empty(); }

std::string strFila(int p_intFila) { return std::to_string(p_intFila); }

}  // namespace

// ---- Internet filing and the declarant ---------------------------------------

bool booValidarPresentacionInternet(const Ambito& a) {
  Regla r(a, titulos::kPresentacionInternet);
  const rt::Currency demora1 = Importe(r, "INT_DEMORA_1");
  const std::string codigo = Texto(r, "DEC_310", "COD_VAR");
  const rt::Currency demora2 = Importe(r, "INT_DEMORA_2");
  if (demora1 > kCero || ((codigo == "1" || codigo == "4") && demora2 > kCero)) r.informar(mensajes::m174);
  return r.ok();
}

bool booValidarIdentificacionDeclarante(const Ambito& a) {
  Regla r(a, titulos::kIdentificacionDeclarante);
  // The outcome of the shared rule is not tested here, so the province is checked whatever that
  // rule found.
  booCorrer(r, &reglas::booValidarIdentificacionDeclarante);
  // Case and outer blanks do not matter: " tolmera " passes. A failed read gives an empty text,
  // which reports m164 beside the fault.
  const std::string provincia = rt::UCase(rt::Trim(Texto(r, "DECLARANTE", "PROVINCIA")));
  if (provincia != "TOLMERA" && provincia != "TOLMERIA") r.informar(mensajes::m164);
  return r.ok();
}

// ---- The declaration group -----------------------------------------------------

bool booValidarEjercicioModeloPeriodo(const Ambito& a) {
  Regla r(a, titulos::kEjercicioModeloPeriodo);
  // The read sits inside the test, so a year that cannot be read reports m004 as well as its
  // fault.
  if (r.cuando([&] {
        const std::int32_t ejercicio = r.entero("DECLARACION", "EJERCICIO");
        return ejercicio != 2002 && ejercicio != 2003;
      }))
    r.informar(mensajes::m004);
  // MODELO is compared as it stands, so " 310" reports m005, while a PERIODO of " 1 " passes
  // because it is trimmed first.
  if (r.cuando([&] { return r.texto("DECLARACION", "MODELO") != "310"; })) r.informar(mensajes::m005);
  if (r.cuando([&] {
        const std::string periodo = rt::Trim(r.texto("DECLARACION", "PERIODO"));
        return periodo != "1" && periodo != "2" && periodo != "3";
      }))
    r.informar(mensajes::m006);
  return r.ok();
}

bool booValidarActividadesAgricolas(const Ambito& a) {
  Regla r(a, titulos::kActividadesAgricolas);
  // The descriptions of the rows handled while the rule found nothing.
  std::vector<std::string> descripciones;
  for (int fila = 1; fila <= 3; ++fila) {
    const std::string n = strFila(fila);
    const std::string actividad = Texto(r, "DECLARACION", "ACTIVIDAD_" + n);
    const rt::Currency ingresos = Importe(r, "INGR_TRIM_" + n);
    const rt::Currency indice = Importe(r, "IND_CUOTA_" + n);
    const rt::Currency porcentaje = Importe(r, "PORCEN_ACT_" + n);
    const rt::Currency ingreso = Importe(r, "INGR_ACT_" + n);
    // A negative amount also counts as given, and a description of blanks only counts as missing.
    if (booAlgunoNoCero({ingresos, indice, porcentaje, ingreso}) && booEnBlanco(actividad)) r.informar(mensajes::m062);
    // "VARIAS" gathers the further activities in the third row, after two
    // rows without finding, with its payment on account only.
    if (!booEnBlanco(actividad) && rt::UCase(rt::Trim(actividad)) == "VARIAS") {
      // VARIAS in row 1 meets a list of size 0 and in row 2 one of at most 1, so both report m710.
      // In row 3 the size is 2 only when rows 1 and 2 passed; rows left blank count too, since
      // their empty descriptions are also added.
      if (descripciones.size() != 2)
        r.informar(mensajes::m710);
      else if (!(ingresos.isZero() && indice.isZero() && porcentaje.isZero() && !ingreso.isZero()))
        r.informar(mensajes::m709);
    }
    // ok() covers the whole rule and not just this row, so a finding or fault in row 1 also keeps
    // rows 2 and 3 off the list.
    if (r.ok()) descripciones.push_back(actividad);
  }
  return r.ok();
}

bool booValidarTotalIngresoCuenta(const Ambito& a) {
  Regla r(a, titulos::kTotalIngresoCuenta);
  const rt::Currency total = Importe(r, "TOT_INGR_CTA");
  std::vector<rt::Currency> filas;
  for (int fila = 1; fila <= 6; ++fila) filas.push_back(Importe(r, "INGR_EPI_" + strFila(fila)));
  for (int fila = 1; fila <= 3; ++fila) filas.push_back(Importe(r, "INGR_ACT_" + strFila(fila)));
  // Only presence is compared: a total of 0 with INGR_ACT_2 at 50 reports m063, while a total of
  // 10 with the same row passes.
  if (total.isZero() && booAlgunoNoCero(filas)) r.informar(mensajes::m063);
  return r.ok();
}

bool booValidarTotalIvaDevengado(const Ambito& a) {
  Regla r(a, titulos::kTotalIvaDevengado);
  const rt::Currency total = Importe(r, "TOT_IVA_DEV_SIMP");
  std::vector<rt::Currency> partes;
  for (const char* parte : {"TOT_INGR_CTA", "ADQ_INTR_BIENES", "TRANS_ACT_FIJOS", "IVA_DEV_SUJ_PAS"})
    partes.push_back(Importe(r, parte));
  if (total.isZero() && booAlgunoNoCero(partes)) r.informar(mensajes::m064);
  if (!total.isZero() && !booAlgunoNoCero(partes)) r.informar(mensajes::m065);
  // The sign test needs all four parts on the same side: parts of -10, -20, -5 and -1 with a total
  // of 36 report m066. A single part of 0 makes both flags false, so the sign of the total is then
  // not tested.
  const bool negativas = booTodosCumplen(partes, [](rt::Currency c) { return c < kCero; });
  const bool positivas = booTodosCumplen(partes, [](rt::Currency c) { return c > kCero; });
  if ((total > kCero && negativas) || (total < kCero && positivas)) r.informar(mensajes::m066);
  return r.ok();
}

bool booValidarResultadoRegimenSimplificado(const Ambito& a) {
  Regla r(a, titulos::kResultadoRegimenSimplificado);
  const rt::Currency resultado = Importe(r, "RES_REG_SIMPL");
  const rt::Currency devengado = Importe(r, "TOT_IVA_DEV_SIMP");
  const rt::Currency deducible = Importe(r, "IVA_DEDUCIBLE");
  // Tells whether either quota is given, not what they net to: 300 accrued and 300 deductible with
  // a result of 0 still report m068.
  const bool cuotas = !devengado.isZero() || !deducible.isZero();
  if (resultado.isZero() && cuotas) r.informar(mensajes::m068);
  if (!resultado.isZero() && !cuotas) r.informar(mensajes::m067);
  return r.ok();
}

bool booValidarIvaDevengadoArrendamiento(const Ambito& a) {
  Regla r(a, titulos::kIvaDevengadoArrendamiento);
  const rt::Currency base = Importe(r, "BASE_IMP");
  const rt::Currency tipo = Importe(r, "TIPO");
  const rt::Currency cuota = Importe(r, "CUOTA_IVA_DEV");
  // The three tests are independent. A base of 100 with rate 0 and quota 0 reports m220 and m071;
  // a base of 100 with rate 16 and quota -16 reports m070 alone.
  if (!reglas::booBaseCuotaCoherentes(base, cuota)) r.informar(mensajes::m220);
  if (!reglas::booBaseCuotaMismoSigno(base, cuota)) r.informar(mensajes::m070);
  if (tipo.isZero() && (!base.isZero() || !cuota.isZero())) r.informar(mensajes::m071);
  return r.ok();
}

bool booValidarResultadoArrendamiento(const Ambito& a) {
  Regla r(a, titulos::kResultadoArrendamiento);
  const rt::Currency resultado = Importe(r, "CUOTA_RES_REG_GEN");
  const rt::Currency devengada = Importe(r, "CUOTA_IVA_DEV");
  const rt::Currency deducible = Importe(r, "CUOTA_IVA_DEDU");
  const bool cuotas = !devengada.isZero() || !deducible.isZero();
  // This condition and the next exclude each other, so m073 is reported at most once.
  if (!resultado.isZero() && !cuotas) r.informar(mensajes::m073);
  if (resultado.isZero() && cuotas) r.informar(mensajes::m073);
  return r.ok();
}

bool booValidarResultadoCompensarIngresar(const Ambito& a) {
  Regla r(a, titulos::kResultadoCompensarIngresar);
  const rt::Currency compensar = Importe(r, "RES_COMPENSAR");
  const rt::Currency ingresar = Importe(r, "RES_INGRESAR");
  const bool sinActividad = Marca(r, "DEC_310", "SIN_ACT");
  const rt::Currency general = Importe(r, "CUOTA_RES_REG_GEN");
  const rt::Currency simplificado = Importe(r, "RES_REG_SIMPL");
  const rt::Currency anteriores = Importe(r, "CUOTA_COMPENSAR");
  const bool ninguno = compensar.isZero() && ingresar.isZero();
  if (!compensar.isZero() && !ingresar.isZero()) r.informar(mensajes::m074);
  if (ninguno && booAlgunoNoCero({simplificado, general, anteriores})) r.informar(mensajes::m075);
  // A narrower case of the test above: with CUOTA_COMPENSAR at 40 and the other amounts 0, m075 is
  // reported, and m076 joins it unless SIN_ACT is set.
  if (ninguno && !sinActividad && simplificado.isZero() && general.isZero() && !anteriores.isZero())
    r.informar(mensajes::m076);
  return r.ok();
}

bool booValidarSinActividad(const Ambito& a) {
  // CUOTA_COMPENSAR is read apart from this list because it matters to the first test only. The
  // array size must follow the names: with fewer than 21 the remaining entries would be null
  // pointers that the scan still visits.
  static constexpr std::array<const char*, 21> kImportes{
      "INGR_EPI_1",        "INGR_EPI_2",       "INGR_EPI_3",    "INGR_EPI_4",    "INGR_EPI_5",      "INGR_EPI_6",
      "INGR_ACT_1",        "INGR_ACT_2",       "INGR_ACT_3",    "TOT_INGR_CTA",  "ADQ_INTR_BIENES", "TRANS_ACT_FIJOS",
      "IVA_DEV_SUJ_PAS",   "TOT_IVA_DEV_SIMP", "IVA_DEDUCIBLE", "RES_REG_SIMPL", "CUOTA_IVA_DEV",   "CUOTA_IVA_DEDU",
      "CUOTA_RES_REG_GEN", "RES_INGRESAR",     "ENTREGAS_INTRA"};
  Regla r(a, titulos::kSinActividad310);
  const rt::Currency anteriores = Importe(r, "CUOTA_COMPENSAR");
  const bool sinActividad = Marca(r, "DEC_310", "SIN_ACT");
  // Each scan stops at its first hit; a fault while scanning counts as a hit.
  const bool importes = r.cuando([&] {
    for (const char* propiedad : kImportes)
      if (!r.importe("DEC_310", propiedad).isZero()) return true;
    return false;
  });
  const bool actividades = r.cuando([&] {
    for (int fila = 1; fila <= 3; ++fila)
      if (!booEnBlanco(r.texto("DECLARACION", "ACTIVIDAD_" + strFila(fila)))) return true;
    return false;
  });
  // An earlier quota of 100 silences this test but not the last one, which looks at the activity
  // descriptions instead. A description with no earlier quota does the reverse: this test reports
  // and the last one does not.
  if (anteriores.isZero() && !importes && !sinActividad) r.informar(mensajes::m076);
  // Activity descriptions alone do not contradict the mark.
  if (sinActividad && importes) r.informar(mensajes::m078);
  if (!sinActividad && !importes && !actividades) r.informar(mensajes::m076);
  return r.ok();
}

bool booValidarTotalDeudaTributaria(const Ambito& a) {
  Regla r(a, titulos::kTotalDeudaTributaria);
  const rt::Currency deuda = Importe(r, "TOTAL_DEUDA");
  const rt::Currency compensar = Importe(r, "RES_COMPENSAR");
  const rt::Currency ingresar = Importe(r, "RES_INGRESAR");
  // RES_INGRESAR at 80 with a debt of 0 gives m079, an AVI that leaves the result true;
  // RES_COMPENSAR at 80 with a debt of 80 gives m100, a GRV that makes it false.
  if (!ingresar.isZero() && deuda.isZero()) r.informar(mensajes::m079);
  if (!compensar.isZero() && !deuda.isZero()) r.informar(mensajes::m100);
  return r.ok();
}

bool booValidarCodigoVariable(const Ambito& a) {
  Regla r(a, titulos::kCodigoVariable);
  const std::string codigo = rt::Trim(Texto(r, "DEC_310", "COD_VAR"));
  const bool complementaria = Marca(r, "DECLARACION", "COMPLEM");
  // A COMPLEM that cannot be read arrives as false, so code "2" or "3" then reports m377 beside
  // the fault.
  if (!complementaria && (codigo == "2" || codigo == "3")) r.informar(mensajes::m377);
  return r.ok();
}

}  // namespace decl::modelo310
