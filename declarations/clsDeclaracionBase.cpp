/*
 * Carries out the shared declaration steps of a model by walking the lists in its description, so
 * that models differ mainly by data. Gathering creates one value collection per listed object
 * through the object store, and later turns those values into file, print or dump form. Validation
 * goes from booValidar to the declarant group and the declaration group, which run the generic
 * checks of one object first and then the rules. The groups and checks pass on a scope built by
 * ambito and collect their verdict in a Regla. The running number has to be set before validation,
 * because each scope takes it from the object.
 */
#include "declarations/clsDeclaracionBase.h"

#include "declarations/ReglasComunes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Fault.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

using namespace decl;

namespace decl {

bool booModoInternet(const std::string& p_strFicheroInternet) { return !rt::TrimBlanks(p_strFicheroInternet).empty(); }

}  // namespace decl

namespace {

// Empties the caller's collection (fault 424 when there is none).
void Vaciar(const rt::CollectionRef& p_col) {
  while (rt::Required(p_col).Count() > 0) p_col->Remove(1);
}

}  // namespace

// The description is kept by reference, not copied, so it must outlive this object; a temporary
// passed here would leave modelo_ dangling.
clsDeclaracionBase::clsDeclaracionBase(const DescripcionModelo& p_Modelo) : modelo_(p_Modelo) {}

clsDeclaracionBase::~clsDeclaracionBase() = default;

void clsDeclaracionBase::intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion) {
  numero_ = p_intNumeroDeclaracion;
}

// Built anew for each validation call, so it carries the number current at that moment, or 0 when
// none was set.
Ambito clsDeclaracionBase::ambito(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                                  const rt::CollectionRef& p_Errores) const {
  return Ambito{p_GestorObjetos, p_Declaracion, p_Errores, *this, numero_};
}

// ---- Value gathering ---------------------------------------------------------

bool clsDeclaracionBase::booNuevo(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion) {
  rt::Trap trap(titulos::kNuevo);
  bool todos = true;
  trap([&] {
    for (const std::string& objeto : modelo_.objetos) {
      if (!booAgregarObjeto(p_GestorObjetos, objeto, p_Declaracion)) {
        todos = false;
        break;
      }
    }
  });
  return todos && trap.ok();
}

bool clsDeclaracionBase::booAgregarObjeto(::clsGestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                          const rt::CollectionRef& p_Declaracion) {
  rt::Trap trap(titulos::kAgregarObjeto);
  bool aceptado = false;
  trap([&] {
    const std::string clave = rt::UCase(rt::Trim(p_strObjeto));
    auto valores = rt::Collection::create();
    if (p_GestorObjetos.booNuevoObjeto(clave, valores)) {
      // Added only once the store has accepted the object, so a refused one leaves no entry. The
      // flag is set after Add, so a fault in Add also gives false.
      rt::Required(p_Declaracion).Add(valores, clave);
      aceptado = true;
    }
  });
  return aceptado && trap.ok();
}

// Works in two passes over two separately ordered lists: first the values of each object, written
// straight into p_MAC_FIC, then the box rows, gathered in a collection of their own. On failure
// p_MAC_FIC keeps what was added so far, without the "TABLA_PARTIDAS" entry.
bool clsDeclaracionBase::booObtenerMAC_FIC(::clsGestorObjetos& p_GestorObjetos,
                                           const rt::CollectionRef& p_ValoresDeclaracion,
                                           const rt::CollectionRef& p_MAC_FIC) {
  rt::Trap trap(titulos::kObtenerMAC_FIC);
  bool correcto = true;
  trap([&] {
    // Emptied in place because the caller holds this same collection; putting a new one in its
    // place would not reach the caller.
    Vaciar(p_MAC_FIC);
    for (const std::string& objeto : modelo_.ordenFIC) {
      if (p_GestorObjetos.booAgregarMAC_FIC(colObjeto(p_ValoresDeclaracion, objeto), objeto, p_MAC_FIC, false) !=
          true) {
        correcto = false;
        break;
      }
    }
    auto partidas = rt::Collection::create();
    if (correcto) {
      for (const std::string& objeto : modelo_.ordenPartidas) {
        if (p_GestorObjetos.booAgregarPartidas(colObjeto(p_ValoresDeclaracion, objeto), objeto, partidas) != true) {
          correcto = false;
          break;
        }
      }
    }
    // Added last and only when both passes succeeded, so the presence of this key means that the
    // box rows are complete.
    if (correcto) p_MAC_FIC->Add(partidas, "TABLA_PARTIDAS");
  });
  return correcto && trap.ok();
}

// A single pass in the order of the object list, with no box rows. A refusal ends it and leaves
// the earlier objects' values in p_MAC_IMP.
bool clsDeclaracionBase::booObtenerMAC_IMP(::clsGestorObjetos& p_GestorObjetos,
                                           const rt::CollectionRef& p_ValoresDeclaracion,
                                           const rt::CollectionRef& p_MAC_IMP) {
  rt::Trap trap(titulos::kObtenerMAC_IMP);
  bool correcto = true;
  trap([&] {
    Vaciar(p_MAC_IMP);
    for (const std::string& objeto : modelo_.objetos) {
      if (p_GestorObjetos.booAgregarMAC_IMP(colObjeto(p_ValoresDeclaracion, objeto), objeto, p_MAC_IMP, false) !=
          true) {
        correcto = false;
        break;
      }
    }
  });
  return correcto && trap.ok();
}

void clsDeclaracionBase::DebugValores(const std::string& p_strRuta, ::clsGestorObjetos& p_GestorObjetos,
                                      const rt::CollectionRef& p_valores) {
  // Every fault, a folder already there or an object missing, is passed over.
  rt::Trap trap(std::string(), rt::Trap::Box::Silent);
  const std::string carpeta = p_strRuta + "/_TMP";
  // The folder and each object get a trapped call of their own, so one fault skips only its own
  // step and the remaining objects are still dumped.
  trap([&] { rt::MakeFolder(carpeta); });
  for (const std::string& objeto : modelo_.objetos)
    trap([&] { p_GestorObjetos.DebugObjeto(carpeta, colObjeto(p_valores, objeto), objeto); });
}

// ---- Validation flow -----------------------------------------------------------

bool clsDeclaracionBase::booValidar(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                                    const rt::CollectionRef& p_Errores) {
  rt::Trap trap(titulos::kValidar);
  bool correcto = false;
  trap([&] {
    if (modelo_.flujo == Flujo::Independiente) {
      // Both results are stored before they are combined: calling the groups directly inside the
      // && would skip the second when the first fails, and its findings would be lost. With false
      // and true the result is false, but both groups have reported.
      const bool declarante = booValidarDeclarante(p_GestorObjetos, p_Declaracion, p_Errores);
      const bool declaracion = booValidarDeclaracion(p_GestorObjetos, p_Declaracion, p_Errores);
      correcto = declarante && declaracion;
      return;
    }
    // Only the chained flow needs the parameter manager. Without one, the fault raised here is
    // trapped and the validation gives false before any group runs.
    if (!clsGestorParametros) rt::raise(rt::kObjectRequired);
    if (booModoInternet(clsGestorParametros->strValor("F_INTERNET")) && modelo_.internet != nullptr) {
      // This return leaves only the lambda; correcto is still false, so booValidar fails without
      // running the groups.
      if (!modelo_.internet(ambito(p_GestorObjetos, p_Declaracion, p_Errores))) return;
    }
    if (!booValidarDeclarante(p_GestorObjetos, p_Declaracion, p_Errores)) return;
    correcto = booValidarDeclaracion(p_GestorObjetos, p_Declaracion, p_Errores);
  });
  return correcto && trap.ok();
}

bool clsDeclaracionBase::booValidarDeclarante(::clsGestorObjetos& p_GestorObjetos,
                                              const rt::CollectionRef& p_Declaracion,
                                              const rt::CollectionRef& p_Errores) {
  const Ambito a = ambito(p_GestorObjetos, p_Declaracion, p_Errores);
  Regla r(a, titulos::kValidarDeclarante);
  const bool obligatorios = r.valor(
      [&] {
        // The generic check receives one object and not the declaration, so the reference for its
        // entries has to be passed along.
        return booValidarDatosObligatorios(p_GestorObjetos, r.objeto("DECLARANTE"), p_Errores, "DECLARANTE",
                                           r.referencia());
      },
      false);
  if (!obligatorios) return false;
  // Exactly one identification rule is run, so a model's own rule must itself cover the shared
  // check.
  const ReglaFn identificacion =
      modelo_.identificacion != nullptr ? modelo_.identificacion : &reglas::booValidarIdentificacionDeclarante;
  booCorrer(r, identificacion);
  // The outcome of the identification rule is not tested in between, so the activity rule runs
  // either way and r.ok() gives the joint verdict.
  booCorrer(r, &reglas::booValidarActividadPrincipal);
  return r.ok();
}

bool clsDeclaracionBase::booValidarDeclaracion(::clsGestorObjetos& p_GestorObjetos,
                                               const rt::CollectionRef& p_Declaracion,
                                               const rt::CollectionRef& p_Errores) {
  const Ambito a = ambito(p_GestorObjetos, p_Declaracion, p_Errores);
  Regla r(a, titulos::kValidarDeclaracion);
  const std::string& propio = modelo_.objetoPropio;
  if (!r.valor(
          [&] {
            return booValidarDatosObligatorios(p_GestorObjetos, r.objeto(propio), p_Errores, propio, r.referencia());
          },
          false))
    return false;
  // Reached only when no mandatory data is missing, and the rules below only when the signs are
  // right too, so they start from values that passed both checks.
  if (!r.valor(
          [&] {
            return booValidarCantidadesNoNegativas(p_GestorObjetos, r.objeto(propio), p_Errores, propio,
                                                   r.referencia());
          },
          false))
    return false;
  for (ReglaFn regla : modelo_.reglas) booCorrer(r, regla);
  return r.ok();
}

// ---- The generic checks of one object ------------------------------------------

namespace {

std::string strIdioma(const iDeclaracion& p_Modelo) {
  if (!p_Modelo.clsGestorParametros) rt::raise(rt::kObjectRequired);
  return p_Modelo.clsGestorParametros->strValor("IDIOMA");
}

}  // namespace

bool clsDeclaracionBase::booValidarDatosObligatorios(::clsGestorObjetos& p_GestorObjetos,
                                                     const rt::CollectionRef& p_Objeto,
                                                     const rt::CollectionRef& p_Errores, const std::string& p_strObjeto,
                                                     const std::string& p_strReferenciaDeclaracion) {
  // No declaration is at hand here, hence the null; the check must read from p_Objeto alone.
  const Ambito a = ambito(p_GestorObjetos, nullptr, p_Errores);
  Regla r(a, titulos::kDatosObligatorios, p_strReferenciaDeclaracion);
  auto propiedades = rt::Collection::create();
  r([&] { p_GestorObjetos.ObtenerPropiedades(p_strObjeto, propiedades); });
  while (propiedades->Count() > 0) {
    const std::string propiedad = propiedades->Item(1).toString();
    // The name is copied and removed before it is tested, so the loop moves on whatever the test
    // gives, including the early continue in the sign check. Item 1 is the front, so findings
    // follow the order of the property list.
    propiedades->Remove(1);
    if (r.cuando([&] { return p_GestorObjetos.booFaltaDatoObligatorio(p_strObjeto, propiedad, p_Objeto); })) {
      const std::string descripcion = r.valor(
          [&] { return p_GestorObjetos.strDescripcion(p_strObjeto, propiedad, strIdioma(*this)); }, std::string());
      r.informar(mensajes::m095, descripcion);
    }
  }
  return r.ok();
}

// Takes each property through three filters: exempt ones are skipped, then those whose type is
// neither "CUR" nor "LNG", and the rest are read and compared with zero. An amount of -0.01 is
// reported, while 0 passes. All properties are visited, so one call can report several.
bool clsDeclaracionBase::booValidarCantidadesNoNegativas(::clsGestorObjetos& p_GestorObjetos,
                                                         const rt::CollectionRef& p_Objeto,
                                                         const rt::CollectionRef& p_Errores,
                                                         const std::string& p_strObjeto,
                                                         const std::string& p_strReferenciaDeclaracion) {
  const Ambito a = ambito(p_GestorObjetos, nullptr, p_Errores);
  Regla r(a, titulos::kCantidadesNoNegativas, p_strReferenciaDeclaracion);
  auto propiedades = rt::Collection::create();
  r([&] { p_GestorObjetos.ObtenerPropiedades(p_strObjeto, propiedades); });
  while (propiedades->Count() > 0) {
    const std::string propiedad = propiedades->Item(1).toString();
    propiedades->Remove(1);
    // A fault while asking for the exemption lets the sign test run.
    if (!r.cuando([&] { return !p_GestorObjetos.booAdmiteNegativos(p_strObjeto, propiedad); })) continue;
    const std::string tipo = r.valor([&] { return p_GestorObjetos.strTipo(p_strObjeto, propiedad); }, std::string());
    rt::Variant valor;
    // The type picks a zero of the matching kind to hand to varLeer. Any other type, including the
    // empty text, goes to the next property unread.
    if (tipo == "CUR")
      valor = rt::Currency();
    else if (tipo == "LNG")
      valor = std::int32_t{0};
    else
      continue;
    const bool negativo = r.cuando([&] {
      valor = varLeer(p_GestorObjetos, p_Objeto, p_strObjeto, propiedad, valor);
      return tipo == "CUR" ? valor.toCurrency() < rt::Currency() : valor.toLong() < 0;
    });
    if (negativo) {
      const std::string descripcion = r.valor(
          [&] { return p_GestorObjetos.strDescripcion(p_strObjeto, propiedad, strIdioma(*this)); }, std::string());
      r.informar(mensajes::m136, descripcion);
    }
  }
  return r.ok();
}
