#include "declarations/Epigrafes310.h"

#include <array>
#include <string>

#include "declarations/Principal.h"
#include "declarations/Reglas310.h"
#include "declarations/ReglasComunes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace decl {

namespace {

// The multi-activity codes and the seasonal codes, in their order.
constexpr std::array<const char*, 4> kVariasActividades{"45300", "68320", "69190", "72200"};
constexpr std::array<const char*, 13> kTemporada{"64460", "67140", "67150", "67310", "67320", "67500", "67510",
                                                 "67520", "67600", "68100", "68200", "68300", "68310"};

// The code of an epigraph: the text without its first character.
std::string strCodigo(const std::string& p_strEpigrafe) {
  return p_strEpigrafe.empty() ? std::string() : p_strEpigrafe.substr(1);
}

bool booEnLista(const std::vector<std::string>& p_colLista, const std::string& p_strEpigrafe, const char* p_strTitulo) {
  rt::Trap trap(p_strTitulo);
  return trap.value(
      [&] {
        const std::string codigo = strCodigo(p_strEpigrafe);
        for (const std::string& entrada : p_colLista)
          if (entrada == codigo) return true;
        return false;
      },
      false);
}

}  // namespace

EpigrafesRegimenSimplificado::EpigrafesRegimenSimplificado() { CargarEpigrafes(); }

void EpigrafesRegimenSimplificado::CargarEpigrafes() {
  rt::Trap trap(modelo310::titulos::kCargarEpigrafes);
  trap([&] {
    colEpigrafesVariasActividades_.clear();
    colEpigrafesVariasActividades_.assign(kVariasActividades.begin(), kVariasActividades.end());
  });
  trap([&] {
    colEpigrafesTemporada_.clear();
    colEpigrafesTemporada_.assign(kTemporada.begin(), kTemporada.end());
  });
}

bool EpigrafesRegimenSimplificado::booEsEpigrafeVariasActividades(const std::string& p_strEpigrafe) const {
  return booEnLista(colEpigrafesVariasActividades_, p_strEpigrafe, modelo310::titulos::kEpigrafeVariasActividades);
}

bool EpigrafesRegimenSimplificado::booEsEpigrafeDeTemporada(const std::string& p_strEpigrafe) const {
  return booEnLista(colEpigrafesTemporada_, p_strEpigrafe, modelo310::titulos::kEpigrafeDeTemporada);
}

bool EpigrafesRegimenSimplificado::booPrefijoEpigrafeTemporada(const std::string& p_strEpigrafe,
                                                               const std::vector<RegistroTemporada>& p_colTemporada,
                                                               rt::Currency p_curIndice) const {
  if (!booEsEpigrafeDeTemporada(p_strEpigrafe)) return false;
  rt::Trap trap(modelo310::titulos::kPrefijoEpigrafeTemporada);
  return trap.value(
      [&] {
        for (const RegistroTemporada& registro : p_colTemporada)
          if (registro.EPIGRAFE == p_strEpigrafe && registro.INDICE == p_curIndice) return false;
        return true;
      },
      false);
}

namespace modelo310 {

namespace {

// An epigraph counts as none when it is empty or made of zeros only. The
// test is made on the text, so an epigraph too large for a 32-bit number is
// simply not zero and goes on to its length check.
bool booEpigrafeCero(const std::string& p_strEpigrafe) {
  return p_strEpigrafe.find_first_not_of('0') == std::string::npos;
}

bool booEmpiezaPor9999(const std::string& p_strEpigrafe) { return p_strEpigrafe.rfind("9999", 0) == 0; }

std::string strFila(int p_intFila) { return std::to_string(p_intFila); }

// Trims the epigraph read from p_strPropiedad and normalises it: "029" with
// the trimmed text when it holds no digit, else the normalised text is
// written back.
void Normalizar(Regla& r, const std::string& p_strPropiedad, std::string& p_strEpigrafe) {
  p_strEpigrafe = rt::Trim(p_strEpigrafe);
  if (p_strEpigrafe.empty()) return;
  std::string normalizado = p_strEpigrafe;
  if (!Principal::booEpigrafeNumerico(normalizado, true)) {
    r.informar(mensajes::m029, p_strEpigrafe);
    return;
  }
  p_strEpigrafe = normalizado;
  r([&] { r.asignar("DEC_310", p_strPropiedad, p_strEpigrafe); });
}

// "095" with the description of the epigraph property in the run's language.
void InformarFaltaEpigrafe(Regla& r, const std::string& p_strPropiedad) {
  const std::string descripcion = r.valor(
      [&] {
        const iDeclaracion& modelo = r.ambito().modelo;
        if (!modelo.clsGestorParametros) rt::raise(rt::kObjectRequired);
        return r.ambito().objetos.strDescripcion("DEC_310", p_strPropiedad,
                                                 modelo.clsGestorParametros->strValor("IDIOMA"));
      },
      std::string());
  r.informar(mensajes::m095, descripcion);
}

bool booIndiceAdmitido(rt::Currency p_curIndice) {
  for (const char* admitido : {"1", "1.25", "1.35", "1.5"})
    if (p_curIndice == rt::Currency::parse(admitido)) return true;
  return false;
}

}  // namespace

bool booValidarActividadesRegimenSimplificado(const Ambito& a, const EpigrafesRegimenSimplificado& p_Listas) {
  Regla r(a, titulos::kActividadesRegimenSimplificado);
  std::vector<std::string> listados;
  std::vector<EpigrafesRegimenSimplificado::RegistroTemporada> temporada;
  const rt::Currency cero;

  for (int fila = 1; fila <= 5; ++fila) {
    const std::string n = strFila(fila);
    const std::string propiedad = "EPIGRAFE_" + n;
    std::string epigrafe = r.valor([&] { return r.texto("DEC_310", propiedad); }, std::string());
    std::array<rt::Currency, 6> modulos{};
    for (int m = 0; m < 6; ++m)
      modulos[m] = r.valor([&] { return r.importe("DEC_310", "MODULO_" + strFila(m + 1) + "_" + n); }, cero);
    const rt::Currency indice = r.valor([&] { return r.importe("DEC_310", "IND_CORR_" + n); }, cero);
    const rt::Currency porcentaje = r.valor([&] { return r.importe("DEC_310", "PORCEN_EPI_" + n); }, cero);
    const rt::Currency ingreso = r.valor([&] { return r.importe("DEC_310", "INGR_EPI_" + n); }, cero);

    Normalizar(r, propiedad, epigrafe);
    // Once an error has been reported, the later rows are only normalised.
    if (!r.ok()) continue;

    if (booEpigrafeCero(epigrafe)) {
      bool importes = !indice.isZero() || !porcentaje.isZero() || !ingreso.isZero();
      for (const rt::Currency& modulo : modulos) importes = importes || !modulo.isZero();
      if (importes) InformarFaltaEpigrafe(r, propiedad);
      continue;
    }
    const bool comodin = booEmpiezaPor9999(epigrafe);
    // The catch-all epigraph only fills the fifth row, after four others.
    if (comodin && listados.size() != 4) {
      r.informar(mensajes::m707, epigrafe);
      continue;
    }
    if (epigrafe.size() > 6) r.informar(mensajes::m127, epigrafe);
    if (fila >= 2) {
      bool sinModulos = true;
      for (const rt::Currency& modulo : modulos) sinModulos = sinModulos && modulo.isZero();
      if (sinModulos) r.informar(mensajes::m053, epigrafe);
      if (modulos[0].isZero()) r.informar(mensajes::m054, epigrafe);
    }
    if (!modulos[0].isZero()) {
      if (ingreso.isZero()) r.informar(mensajes::m102, epigrafe);
      if (!comodin && (indice.isZero() || porcentaje.isZero())) r.informar(mensajes::m055, epigrafe);
    }
    if (!reglas::booImporteEnRango(modulos[0], cero, rt::Currency::fromLong(15))) r.informar(mensajes::m056, epigrafe);
    if (!comodin && fila >= 2 && !booIndiceAdmitido(indice)) r.informar(mensajes::m058, epigrafe);

    // Repeats: once for every equal epigraph listed before.
    bool rechazada = false;
    for (const std::string& listado : listados) {
      if (listado != epigrafe) continue;
      if (p_Listas.booEsEpigrafeVariasActividades(epigrafe)) continue;
      if (p_Listas.booPrefijoEpigrafeTemporada(epigrafe, temporada, indice)) continue;
      rechazada = true;
      r.informar(mensajes::m057, epigrafe);
    }
    if (!rechazada) {
      listados.push_back(epigrafe);
      if (p_Listas.booEsEpigrafeDeTemporada(epigrafe)) temporada.push_back({epigrafe, indice});
    }
  }

  // The sixth row: an epigraph and three amounts of its own, outside the
  // repeat test and the count of listed rows.
  std::string epigrafe = r.valor([&] { return r.texto("DEC_310", "EPIGRAFE_6"); }, std::string());
  const rt::Currency importe = r.valor([&] { return r.importe("DEC_310", "IMP_TRIM_COM"); }, cero);
  const rt::Currency porcentaje = r.valor([&] { return r.importe("DEC_310", "PORCEN_EPI_6"); }, cero);
  const rt::Currency ingreso = r.valor([&] { return r.importe("DEC_310", "INGR_EPI_6"); }, cero);
  Normalizar(r, "EPIGRAFE_6", epigrafe);
  if (r.ok()) {
    if (booEpigrafeCero(epigrafe)) {
      if (!importe.isZero() || !porcentaje.isZero() || !ingreso.isZero()) InformarFaltaEpigrafe(r, "EPIGRAFE_6");
    } else if (booEmpiezaPor9999(epigrafe)) {
      // The catch-all epigraph carries a payment on account only.
      if (!(importe.isZero() && porcentaje.isZero() && !ingreso.isZero())) r.informar(mensajes::m708);
    } else if (importe.isZero() && porcentaje.isZero() && ingreso.isZero()) {
      r.informar(mensajes::m060, epigrafe);
    }
  }
  return r.ok();
}

}  // namespace modelo310

}  // namespace decl
