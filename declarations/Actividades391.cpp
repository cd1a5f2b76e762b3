/*
 * Reads the activity rows one field at a time, normalises each epigraph and writes it back, then
 * checks the row against its own amounts and the rows before it. Findings and faults gather in one
 * Regla per rule, whose ok() is the answer. The simplified-regime rule keeps accepted codes and
 * indices in two parallel lists, which booEpigrafeCorrecto reads to judge repeats; the
 * agricultural rule keeps its own list of stored epigraphs. Rows are taken in ascending order, so
 * a repeat is reported on the later one.
 */
#include "declarations/Actividades391.h"

#include <algorithm>
#include <initializer_list>

#include "declarations/Epigrafes310.h"
#include "declarations/MensajesAnuales.h"
#include "declarations/Principal.h"
#include "declarations/Reglas310.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Text.h"

namespace decl::modelo391 {
namespace {

constexpr char M[] = "DEC_391";

// The codes of model 391's activity rules: those it shares with model 310
// and its own.
namespace m {
using namespace decl::modelo310::mensajes;
using decl::mensajes::m030;
using decl::mensajes::m061;
using decl::mensajes::m161;
using decl::mensajes::m162;
}  // namespace m

std::string fila(const char* p_strPrefijo, int p_intFila) { return p_strPrefijo + std::to_string(p_intFila); }

// The correction indices a row after the first may carry.
bool booIndiceValido(rt::Currency p_curIndice) {
  // Hundredths become raw units in integer arithmetic, so 125 compares as exactly 1.25. Zero is
  // not in the list: a later row without an index fails here too.
  for (const std::int64_t centesimas : {100, 125, 135, 150})
    if (p_curIndice == rt::Currency::fromRaw(centesimas * rt::Currency::kScale / 100)) return true;
  return false;
}

}  // namespace

bool booEpigrafeCorrecto(const Ambito& a, const std::string& p_strCodigo, rt::Currency p_curIndice,
                         const std::vector<std::string>& p_colCodigos, const std::vector<rt::Currency>& p_colIndices,
                         const std::vector<std::string>& p_colTemporada) {
  Regla r(a, titulos::kEpigrafeCorrecto, std::string());
  return r.valor(
      [&] {
        const EpigrafesRegimenSimplificado listas;  // the multi-activity codes, afresh
        const auto& varias = listas.colEpigrafesVariasActividades();
        // Tested before the accepted codes, so these codes may repeat with any index.
        if (std::find(varias.begin(), varias.end(), p_strCodigo) != varias.end()) return true;
        if (std::find(p_colCodigos.begin(), p_colCodigos.end(), p_strCodigo) == p_colCodigos.end()) return true;
        if (std::find(p_colTemporada.begin(), p_colTemporada.end(), p_strCodigo) != p_colTemporada.end()) {
          // The scan covers all entries because a seasonal code may already be accepted under
          // several indices. With "67150" accepted at 1.25, a row at 1.35 passes and another at
          // 1.25 is refused. Both lists must stay aligned by position.
          for (std::size_t k = 0; k < p_colCodigos.size(); ++k)
            if (p_colCodigos[k] == p_strCodigo && p_colIndices.at(k) == p_curIndice) return false;
          return true;
        }
        return false;
      },
      false);
}

bool booValidarActividadesRegimenSimplificado(const Ambito& a) {
  Regla r(a, modelo310::titulos::kActividadesRegimenSimplificado);
  const EpigrafesRegimenSimplificado listas;  // the seasonal codes
  std::vector<std::string> codigos;
  std::vector<rt::Currency> indices;
  for (int n = 1; n <= 5; ++n) {
    const std::string sufijo = "_" + std::to_string(n);
    std::string epigrafe;
    rt::Currency modulos[7];
    rt::Currency indice, devengada, soportada;
    // Each field is read under its own trap, so a fault in one still lets the others be read and
    // the epigraph be normalised.
    r([&] { epigrafe = r.texto(M, fila("EPIGRAFE_", n)); });
    for (int k = 0; k < 7; ++k)
      modulos[k] = r.valor([&] { return r.importe(M, "MODULO_" + std::to_string(k + 1) + sufijo); }, rt::Currency());
    indice = r.valor([&] { return r.importe(M, fila("IND_CORR_", n)); }, rt::Currency());
    devengada = r.valor([&] { return r.importe(M, fila("CUOTA_DEVENG_RS_", n)); }, rt::Currency());
    soportada = r.valor([&] { return r.importe(M, fila("CUOTA_SOPORT_RS_", n)); }, rt::Currency());
    epigrafe = rt::Trim(epigrafe);

    std::string codigo;
    if (!epigrafe.empty()) {
      // Normalising works on a copy, so "029" can show the text as entered. "16715" is stored as
      // "167150" and gives the code "67150".
      std::string almacenado = epigrafe;
      if (!Principal::booEpigrafeNumerico(almacenado, true)) {
        r.informar(m::m029, epigrafe);
      } else {
        r([&] { r.asignar(M, fila("EPIGRAFE_", n), almacenado); });
        codigo = almacenado.substr(1);
      }
    }
    // After the first finding or fault the later rows are only normalised.
    if (!r.ok()) continue;

    bool datos = false;
    for (const rt::Currency& modulo : modulos) datos = datos || !modulo.isZero();
    // Without an epigraph, only the modules and the index make the row count as filled in.
    datos = datos || !indice.isZero();
    if (epigrafe.empty()) {
      if (datos) {
        // If the description cannot be read, "095" is still reported, with an empty detail.
        const std::string descripcion = r.valor(
            [&] {
              return a.objetos.strDescripcion(M, fila("EPIGRAFE_", n),
                                              a.modelo.clsGestorParametros->strValor("IDIOMA"));
            },
            std::string());
        r.informar(m::m095, descripcion);
      }
      continue;
    }
    if (codigo.size() > 6) r.informar(m::m127, codigo);
    bool sinModulos = true;
    for (const rt::Currency& modulo : modulos) sinModulos = sinModulos && modulo.isZero();
    // Row 1 may lack modules. In a later row with all of them zero, both this finding and the next
    // are reported.
    if (n != 1 && sinModulos) r.informar(m::m053, codigo);
    if (n != 1 && modulos[0].isZero()) r.informar(m::m054, codigo);
    // A first module makes the index and both quotas compulsory, in row 1 as well.
    if (!modulos[0].isZero()) {
      if (indice.isZero()) r.informar(m::m055, codigo);
      if (devengada.isZero()) r.informar(m::m161, codigo);
      if (soportada.isZero()) r.informar(m::m162, codigo);
    }
    if (n != 1 && !booIndiceValido(indice)) r.informar(m::m058, codigo);
    if (!booEpigrafeCorrecto(a, codigo, indice, codigos, indices, listas.colEpigrafesTemporada())) {
      r.informar(m::m057, codigo);
    } else {
      // Code and index are added together, which keeps the positions equal for the seasonal test.
      codigos.push_back(codigo);
      indices.push_back(indice);
    }
  }
  return r.ok();
}

// Unlike the simplified rows, these are all checked in full even after a finding.
bool booValidarActividadesAgricolas(const Ambito& a) {
  Regla r(a, modelo310::titulos::kActividadesAgricolas);
  std::vector<std::string> aceptados;
  for (int i = 1; i <= 3; ++i) {
    std::string actividad, epigrafe;
    rt::Currency volumen, indice, devengada, soportada, agricola;
    r([&] { actividad = r.texto("DECLARACION", fila("ACTIVIDAD_", i)); });
    volumen = r.valor([&] { return r.importe(M, fila("VOL_INGR_ACT_", i)); }, rt::Currency());
    indice = r.valor([&] { return r.importe(M, fila("IND_CUOTA_", i)); }, rt::Currency());
    devengada = r.valor([&] { return r.importe(M, fila("CUOTA_DEVENG_AG_", i)); }, rt::Currency());
    soportada = r.valor([&] { return r.importe(M, fila("CUOTA_SOPORT_AG_", i)); }, rt::Currency());
    agricola = r.valor([&] { return r.importe(M, fila("CUOTA_AGF_REG_SIMPL_", i)); }, rt::Currency());
    r([&] { epigrafe = r.texto(M, fila("EPI_ACT_", i)); });

    if (!rt::Trim(epigrafe).empty()) {
      std::string almacenado = epigrafe;
      if (!Principal::booEpigrafeNumerico(almacenado, false)) {
        r.informar(m::m030, epigrafe);
      } else {
        r([&] { r.asignar(M, fila("EPI_ACT_", i), almacenado); });
        // Stored forms are compared, so "12" and "12000" count as the same epigraph.
        if (std::find(aceptados.begin(), aceptados.end(), almacenado) != aceptados.end())
          r.informar(m::m057, " " + almacenado);
        else
          aceptados.push_back(almacenado);
      }
    }
    const bool importes =
        !volumen.isZero() || !indice.isZero() || !devengada.isZero() || !soportada.isZero() || !agricola.isZero();
    const std::string texto = rt::Trim(actividad);
    // The epigraph plays no part here: amounts alone require an activity text, and a row without
    // that text ends here.
    if (importes && texto.empty()) r.informar(m::m062);
    if (texto.empty()) continue;
    // "VARIAS", in any letter case, belongs in row 3 only and must carry the last amount alone.
    // Another activity in row 2 or 3 needs the first four amounts, while row 1 may leave them at
    // zero.
    if (rt::UCase(texto) == "VARIAS") {
      if (i != 3)
        r.informar(m::m710);
      else if (!(volumen.isZero() && indice.isZero() && devengada.isZero() && soportada.isZero() && !agricola.isZero()))
        r.informar(m::m709);
    } else if (i != 1 && (volumen.isZero() || indice.isZero() || devengada.isZero() || soportada.isZero())) {
      r.informar(m::m061, actividad);
    }
  }
  return r.ok();
}

}  // namespace decl::modelo391
