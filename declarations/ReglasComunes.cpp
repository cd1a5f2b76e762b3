// The declarant, activity, bank, deferral, period and no-activity rules
// that the model classes share.
#include "declarations/ReglasComunes.h"

#include <limits>

#include "declarations/Principal.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "validation/clsValBanco.h"
#include "validation/clsValNIF.h"

namespace decl::reglas {
namespace {

constexpr char D[] = "DECLARACION";
constexpr char DTE[] = "DECLARANTE";

// True when a bank-account part gives no number: blanks and zeros only.
bool booParteVacia(const std::string& p_strParte) {
  // An empty part also counts as giving no number, which is what a failed read leaves behind.
  for (char c : p_strParte)
    if (c != ' ' && c != '\t' && c != '0') return false;
  return true;
}

}  // namespace

// Nothing runs here: the list holds functions, each of which builds its own Regla when it is
// called with a scope.
std::vector<ReglaFn> ReglasRegimenGeneral(ReglaFn p_Propias) {
  return {&booValidarDatosDomiciliacionBancaria,
          &booValidarSolAplazRecDeuda,
          &booValidarRegimenGeneral,
          &booValidarRecEquivAdquisIntra,
          &booValidarTotalesLiquidacion,
          p_Propias,
          &booValidarResultadoPDF};
}

// ---- Declarant group -----------------------------------------------------------

bool booValidarIdentificacionDeclarante(const Ambito& a) {
  Regla r(a, titulos::kIdentificacionDeclarante);
  clsValNIF nif;
  std::string strNIF;
  // The text is kept before clsValNIF receives it, so m010 can still show the identifier if the
  // second step faults.
  r([&] {
    strNIF = r.texto(DTE, "NIF");
    nif.strValor(strNIF);
  });
  if (!nif.booVal_Correcto()) r.informar(mensajes::m010, strNIF);
  if (nif.booPF()) {
    // Starts at 0, so a NOMBRE that cannot be read is treated as having too few words and reports
    // m013 or m012 beside the fault.
    std::int16_t palabras = 0;
    r([&] { palabras = intObtenerNumeroPalabras(r.texto(DTE, "NOMBRE")); });
    if (nif.booPFExtranjeroConNie() || nif.booPFExtranjeroConNieNoResidente() || nif.booPFExtranjeroSinNie()) {
      if (palabras < 2) r.informar(mensajes::m013);
    } else if (palabras < 3) {
      r.informar(mensajes::m012);
    }
  }
  return r.ok();
}

bool booValidarActividadPrincipal(const Ambito& a) {
  Regla r(a, titulos::kActividadPrincipal);
  std::string epigrafe;
  std::string descripcion;
  r([&] { epigrafe = r.texto(DTE, "ACT_EPI"); });
  r([&] { descripcion = r.texto(DTE, "ACT_DES"); });
  if (!rt::Trim(epigrafe).empty()) {
    // Works on a copy because the check rewrites its argument, while m028 has to show the epigraph
    // as it was given.
    std::string normalizado = epigrafe;
    if (Principal::booEpigrafeNumerico(normalizado, true)) {
      // The normalised epigraph is stored before its first digit is tested, so one that starts
      // with 7 is written back and then reported with m132.
      r([&] { r.asignar(DTE, "ACT_EPI", normalizado); });
      const char primero = normalizado[0];
      if (primero < '0' || primero > '3') r.informar(mensajes::m132, std::string(1, primero));
    } else {
      r.informar(mensajes::m028, epigrafe);
    }
  } else if (!rt::Trim(descripcion).empty()) {
    r([&] { r.asignar(DTE, "ACT_EPI", std::string("00000")); });
  }
  return r.ok();
}

// ---- Declaration group -----------------------------------------------------------

bool booValidarDatosDomiciliacionBancaria(const Ambito& a) {
  Regla r(a, titulos::kDomiciliacionBancaria);
  std::string entidad, sucursal, dc, cuenta;
  r([&] { entidad = r.texto(DTE, "CODENT"); });
  r([&] { sucursal = r.texto(DTE, "CODSUC"); });
  r([&] { dc = r.texto(DTE, "DIGCON"); });
  r([&] { cuenta = r.texto(DTE, "NUMCTA"); });
  // An account whose parts are all blank or zero is not given, and nothing
  // is tested; any other account must pass the check.
  const bool dada = !(booParteVacia(entidad) && booParteVacia(sucursal) && booParteVacia(dc) && booParteVacia(cuenta));
  // One character other than a blank, tab or zero in one part is enough to send all four to the
  // check, so an account number with an empty bank code is tested, not skipped.
  if (dada && !booValidarCuentaBancaria(entidad, sucursal, dc, cuenta)) r.informar(mensajes::m025);
  return r.ok();
}

bool booValidarSolAplazRecDeuda(const Ambito& a) {
  Regla r(a, titulos::kSolAplazRecDeuda);
  // A mark that cannot be read counts as the condition being met and reports m219. REC_DEUDA is
  // read only when SOL_APLAZ is set.
  if (r.cuando([&] { return r.marca(D, "SOL_APLAZ") && r.marca(D, "REC_DEUDA"); })) r.informar(mensajes::m219);
  return r.ok();
}

// ---- Parts of rules written with each model's values -------------------------------

bool booValidarEjercicioPeriodo(const Ambito& a, const char* p_strTitulo,
                                bool (*p_PeriodoValido)(const std::string&, const std::string&)) {
  Regla r(a, p_strTitulo);
  std::string modelo;
  // Read on its own, so a fault here leaves the model empty and both tests still run.
  r([&] { modelo = r.texto(D, "MODELO"); });
  if (r.cuando([&] {
        const std::int32_t ejercicio = r.entero(D, "EJERCICIO");
        return ejercicio < 2002 || ejercicio > 2003;
      }))
    r.informar(mensajes::m004);
  // PERIODO is handed over untrimmed; any tolerance for blanks is up to the model's predicate.
  if (r.cuando([&] { return !p_PeriodoValido(modelo, r.texto(D, "PERIODO")); })) r.informar(mensajes::m006);
  return r.ok();
}

bool booValidarSinActividad(const Ambito& a, const std::string& p_strObjetoMarca) {
  Regla r(a, titulos::kSinActividad);
  // Stops at the first amount that is not zero, so a fault in a later one is not met. Both tests
  // below call it again instead of sharing one result.
  const auto actividad = [&] {
    for (const char* importe : {"TOT_CT", "ID_TOT", "EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ"})
      if (!r.importe(D, importe).isZero()) return true;
    return false;
  };
  const auto sinActividad = [&] { return r.marca(p_strObjetoMarca, "SIN_ACT"); };
  if (r.cuando([&] { return !actividad() && !sinActividad(); })) r.informar(mensajes::m076);
  // The mark is asked first, so without it the amounts are not read again and a fault among them
  // cannot lead to m078.
  if (r.cuando([&] { return sinActividad() && actividad(); })) r.informar(mensajes::m078);
  return r.ok();
}

bool booValidarCodigoVariable(const Ambito& a, const std::string& p_strObjeto,
                              std::initializer_list<const char*> p_Codigos) {
  Regla r(a, titulos::kCodigoVariable);
  if (r.cuando([&] {
        // A complementary return ends the test before a code is read, so a fault in the codes
        // cannot report m377 there.
        if (r.marca(D, "COMPLEM")) return false;
        for (const char* propiedad : p_Codigos) {
          const std::string codigo = rt::Trim(r.texto(p_strObjeto, propiedad));
          if (codigo == "2" || codigo == "3") return true;
        }
        return false;
      }))
    r.informar(mensajes::m377);
  return r.ok();
}

// Works on the caller's Regla, so what is reported here counts in the ok() of the model's own
// rule.
void ComprobarAtribucion(Regla& r) {
  if (r.cuando([&] {
        return !r.importe(D, "ID_DIF").isZero() && !r.importe(D, "POR_TOL").isZero() &&
               r.importe(D, "CUOTA_TOL").isZero();
      }))
    r.informar(mensajes::m151);
  // A share of exactly 100 passes; 100.01 reports m152.
  if (r.cuando([&] { return r.importe(D, "POR_TOL") > rt::Currency::fromLong(100); })) r.informar(mensajes::m152);
}

void ComprobarCuotaAtribuible(Regla& r, const std::string& p_strObjeto, const std::string& p_strResultado) {
  if (r.cuando([&] {
        // Compares presence, not size: 500 - 500 against a result of 20 reports m153, while 500 -
        // 200 against a result of 40 passes.
        return !booBaseCuotaCoherentes(r.importe(D, "CUOTA_TOL") - r.importe(D, "CUOTA_COMP"),
                                       r.importe(p_strObjeto, p_strResultado));
      }))
    r.informar(mensajes::m153);
}

// ---- Helpers -------------------------------------------------------------------------

bool booBaseCuotaCoherentes(rt::Currency p_curBase, rt::Currency p_curCuota) noexcept {
  // Pairs of 100 and 16 or of 0 and 0 are coherent; 100 and 0 are not. Signs play no part, so 100
  // and -16 pass here and are left to booBaseCuotaMismoSigno.
  return p_curBase.isZero() == p_curCuota.isZero();
}

bool booBaseCuotaMismoSigno(rt::Currency p_curBase, rt::Currency p_curCuota) noexcept {
  const rt::Currency cero;
  // A zero on either side passes, because only strictly opposite signs fail.
  return !((p_curBase < cero && p_curCuota > cero) || (p_curBase > cero && p_curCuota < cero));
}

bool booValidarCuentaBancaria(const std::string& p_strEntidad, const std::string& p_strSucursal,
                              const std::string& p_strDC, const std::string& p_strCuenta) noexcept {
  rt::Trap trap(std::string(), rt::Trap::Box::Silent);
  clsValBanco banco;
  // Each part is written in a step of its own, so a fault in one does not keep the following ones
  // from being set before booValidar is asked.
  trap([&] { banco.strEntidad(p_strEntidad); });
  trap([&] { banco.strSucursal(p_strSucursal); });
  trap([&] { banco.strDC(p_strDC); });
  trap([&] { banco.strCuenta(p_strCuenta); });
  return trap.value([&] { return banco.booValidar(); }, false);
}

std::int16_t intObtenerNumeroPalabras(const std::string& p_strTexto) noexcept {
  rt::Trap trap(titulos::kNumeroPalabras);
  return trap.value(
      [&] {
        std::int32_t palabras = 0;
        bool dentro = false;
        for (char c : p_strTexto) {
          // Only the blank and the comma separate, so tabs and hyphens belong to a word. In "AB
          // CD, EF" the count rises at A, C and E; the blank after the comma starts nothing, and
          // the result is 3.
          const bool separador = c == ' ' || c == ',';
          if (!separador && !dentro) ++palabras;
          dentro = !separador;
        }
        // Counting in 32 bits lets a total above 32767 be detected before the narrowing; the fault
        // raised is caught by the trap, which then returns 0.
        if (palabras > std::numeric_limits<std::int16_t>::max()) rt::raise(rt::kOverflow);
        return static_cast<std::int16_t>(palabras);
      },
      std::int16_t{0});
}

bool booImporteEnRango(rt::Currency p_curImporte, rt::Currency p_curMinimo, rt::Currency p_curMaximo) noexcept {
  // Zero passes even when the bounds exclude it: with bounds of 10 and 20, the amounts 0, 10 and
  // 20 are accepted and 5 is not.
  if (p_curImporte.isZero()) return true;
  return p_curMinimo <= p_curImporte && p_curImporte <= p_curMaximo;
}

}  // namespace decl::reglas
