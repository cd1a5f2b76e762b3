// The settlement rules that the model classes share: bases against quotas,
// totals against their parts, and the length of the result amount.
#include <span>
#include <string>

#include "conversions/FuncConversionYColecciones.h"
#include "declarations/Principal.h"
#include "declarations/ReglasComunes.h"
#include "runtime/Text.h"

namespace decl::reglas {
namespace {

constexpr char D[] = "DECLARACION";

// A base and its quota, with the rate label that a finding shows.
struct Par {
  const char* base;
  const char* cuota;
  const char* etiqueta;
};

constexpr Par kRegimenGeneral[] = {
    {"RG_BI4", "RG_CT4", "4"}, {"RG_BI7", "RG_CT7", "7"}, {"RG_BI16", "RG_CT16", "16"}, {"RG_BI", "RG_CT", ""}};
constexpr Par kRecargoEquivalencia[] = {{"RE_BI05", "RE_CT05", "0,5"},
                                        {"RE_BI1", "RE_CT1", "1"},
                                        {"RE_BI4", "RE_CT4", "4"},
                                        {"RE_BI175", "RE_CT175", "1,75"}};
constexpr Par kAdquisicionesIntra[] = {{"AI_BI", "AI_CT", ""}};

using Prueba = bool (*)(rt::Currency, rt::Currency) noexcept;

// Tests every pair in order; when any fails (a fault counts as failing), the
// message is reported once, its detail " " and the label of the last pair
// that failed.
void ComprobarPares(Regla& r, std::span<const Par> p_Pares, Prueba p_Prueba, const Mensaje& p_Mensaje) {
  bool fallo = false;
  std::string etiqueta;
  for (const Par& par : p_Pares) {
    if (r.cuando([&] { return !p_Prueba(r.importe(D, par.base), r.importe(D, par.cuota)); })) {
      fallo = true;
      etiqueta = par.etiqueta;
    }
  }
  if (fallo) r.informar(p_Mensaje, " " + etiqueta);
}

// The sum of the amounts (an overflow is fault 6).
rt::Currency curSuma(const Regla& r, std::initializer_list<const char*> p_Importes) {
  rt::Currency suma;
  for (const char* importe : p_Importes) suma += r.importe(D, importe);
  return suma;
}

}  // namespace

bool booValidarRegimenGeneral(const Ambito& a) {
  Regla r(a, titulos::kRegimenGeneral);
  ComprobarPares(r, kRegimenGeneral, &booBaseCuotaCoherentes, mensajes::m220);
  ComprobarPares(r, kRegimenGeneral, &booBaseCuotaMismoSigno, mensajes::m221);
  return r.ok();
}

bool booValidarRecEquivAdquisIntra(const Ambito& a) {
  Regla r(a, titulos::kRecEquivAdquisIntra);
  ComprobarPares(r, kRecargoEquivalencia, &booBaseCuotaCoherentes, mensajes::m222);
  ComprobarPares(r, kAdquisicionesIntra, &booBaseCuotaCoherentes, mensajes::m223);
  ComprobarPares(r, kRecargoEquivalencia, &booBaseCuotaMismoSigno, mensajes::m224);
  return r.ok();
}

bool booValidarTotalesLiquidacion(const Ambito& a) {
  Regla r(a, titulos::kTotalesLiquidacion);
  // Quotas that cancel each other within one sum count as absent; a sum that
  // overflows counts as present.
  const bool devengadas = r.cuando([&] {
    return !curSuma(r, {"RG_CT4", "RG_CT7", "RG_CT16", "RG_CT"}).isZero() ||
           !curSuma(r, {"RE_CT05", "RE_CT1", "RE_CT4", "RE_CT175", "AI_CT"}).isZero();
  });
  if (r.cuando([&] { return r.importe(D, "TOT_CT").isZero() == devengadas; })) r.informar(mensajes::m225);
  const bool deducciones = r.cuando([&] {
    return !curSuma(r, {"ID_OI", "ID_IM", "ID_AI", "ID_RE", "ID_RI"}).isZero();
  });
  if (r.cuando([&] { return r.importe(D, "ID_TOT").isZero() == deducciones; })) r.informar(mensajes::m226);
  if (r.cuando([&] {
        return !(r.importe(D, "TOT_CT") - r.importe(D, "ID_TOT")).isZero() && r.importe(D, "ID_DIF").isZero();
      }))
    r.informar(mensajes::m227);
  return r.ok();
}

bool booValidarResultadoPDF(const Ambito& a) {
  Regla r(a, titulos::kResultadoPDF);
  std::string modelo;
  r([&] { modelo = r.texto(D, "MODELO"); });
  const rt::Currency resultado = Principal::curResultado(a.objetos, modelo, a.valores);
  // The minus sign of a negative result counts as a character.
  if (r.cuando([&] {
        return rt::Trim(FuncConversionYColecciones::strQuitarPuntoDecimal(
                            FuncConversionYColecciones::strCurrencyMEM_FIC(resultado, 2)))
                   .size() > 12;
      }))
    r.informar(mensajes::m176);
  return r.ok();
}

}  // namespace decl::reglas
