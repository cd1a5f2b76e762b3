// One validation rule's run: the fault convention of rt::Trap plus the
// reporting of findings. Every rule of every model class is written as
//
//   bool booValidarSolAplazRecDeuda(const Ambito& a) {
//     Regla r(a, titulos::kSolAplazRecDeuda);        // reads REF_DECL first
//     if (r.cuando([&] { return r.marca("DECLARACION", "SOL_APLAZ") &&
//                               r.marca("DECLARACION", "REC_DEUDA"); }))
//       r.informar(mensajes::m219);
//     return r.ok();
//   }
//
// A finding's text is the message manager's text for the code, the type and
// the language IDIOMA (read anew for each finding), followed directly by the
// detail; the entry carries the declaration number and the reference read at
// the rule's start. A "GRV" finding fails the rule, an "AVI" one does not.
// A fault in a statement run through the rule is shown in an information box
// titled with the rule's name and fails the rule; a fault inside cuando()
// counts as the condition met, so the finding it guards is reported.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "declarations/Titulos.h"
#include "declarations/iDeclaracion.h"
#include "interfaces/CodigosMensaje.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

class clsGestorObjetos;

namespace decl {

enum class Tipo { GRV, AVI };

// A message code together with the type every rule reports it under, so a
// code cannot be reported with the wrong type.
struct Mensaje {
  const char* codigo;
  Tipo tipo;
};

// "GRV" or "AVI".
inline const char* strTipo(Tipo p_Tipo) { return p_Tipo == Tipo::GRV ? "GRV" : "AVI"; }

// What a rule works on: the object store it was given, the declaration value
// collection (objects by name), the run's error collection, the model object
// whose managers report the findings, and the declaration number.
struct Ambito {
  clsGestorObjetos& objetos;
  rt::CollectionRef valores;
  rt::CollectionRef errores;
  const iDeclaracion& modelo;
  std::int32_t numero = 0;
};

// A rule of a model: takes the scope, true when it reported no "GRV" finding
// and met no fault.
using ReglaFn = bool (*)(const Ambito&);

class Regla {
 public:
  // Starts the rule: reads REF_DECL of DECLARACION as its reference (a fault
  // there is shown under the rule's title and fails the rule; the reference
  // stays empty).
  Regla(const Ambito& p_Ambito, std::string p_strTitulo);
  // Starts a rule whose reference is given by its caller (the generic checks
  // of one object); nothing is read.
  Regla(const Ambito& p_Ambito, std::string p_strTitulo, std::string p_strReferencia);

  Regla(const Regla&) = delete;
  Regla& operator=(const Regla&) = delete;

  // Reports one finding: text = message text + p_strDetalle. A "GRV" finding
  // fails the rule (even when the reporting itself faults).
  void informar(const Mensaje& p_Mensaje, const std::string& p_strDetalle = std::string());

  // Runs one statement; a fault is shown and fails the rule. True when the
  // statement finished.
  template <class F>
  bool operator()(F&& p_Sentencia) {
    return trap_(std::forward<F>(p_Sentencia));
  }
  // Evaluates a condition; a fault is shown, fails the rule and counts as
  // the condition being met.
  template <class F>
  bool cuando(F&& p_Condicion) {
    return trap_.when(std::forward<F>(p_Condicion));
  }
  // Evaluates an expression; after a fault (shown, failing the rule) the
  // fallback is its value.
  template <class T, class F>
  T valor(F&& p_Expresion, T p_Defecto) {
    return trap_.value(std::forward<F>(p_Expresion), std::move(p_Defecto));
  }

  // Reads a value of one object of the declaration through the store, in the
  // type asked for. These raise the store's faults (an object missing from
  // the declaration, an undefined property, a value of another type): call
  // them inside operator(), cuando() or valor().
  std::string texto(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  rt::Currency importe(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  std::int32_t entero(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  bool marca(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  // Writes a value back to the store (raises its faults likewise).
  void asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_varValor) const;
  // The value collection of one object of the declaration (fault 5 when the
  // declaration does not hold it).
  rt::CollectionRef objeto(const std::string& p_strObjeto) const;

  // Marks the rule failed without a finding (a called rule that failed).
  void fallar() noexcept { trap_.fail(); }
  bool ok() const noexcept { return trap_.ok(); }
  const std::string& referencia() const noexcept { return referencia_; }
  const Ambito& ambito() const noexcept { return ambito_; }
  rt::Trap& trap() noexcept { return trap_; }

 private:
  Ambito ambito_;
  rt::Trap trap_;
  std::string referencia_;
};

// Runs a called rule inside rule p_Regla: a false result, or a fault that
// escapes the called rule (shown under p_Regla's title), fails p_Regla.
// Gives the called rule's result.
bool booCorrer(Regla& p_Regla, ReglaFn p_Llamada);

// Reads one value of object p_strObjeto of the declaration value collection
// through the store, converted to the type of p_varTipo (an empty text, a
// currency, a 32-bit integer or a Boolean). Raises the store's faults, fault
// 5 for an object the declaration does not hold, 424 without a collection.
rt::Variant varLeer(clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                    const std::string& p_strObjeto, const std::string& p_strPropiedad, rt::Variant p_varTipo);
// The value collection of object p_strObjeto (faults as varLeer).
rt::CollectionRef colObjeto(const rt::CollectionRef& p_Declaracion, const std::string& p_strObjeto);

// The model codes that the rules report, each with its type.
namespace mensajes {
using namespace CodigosMensaje;
inline constexpr Mensaje m004{MSG_004, Tipo::GRV};
inline constexpr Mensaje m006{MSG_006, Tipo::GRV};
inline constexpr Mensaje m010{MSG_010, Tipo::GRV};
inline constexpr Mensaje m012{MSG_012, Tipo::GRV};
inline constexpr Mensaje m013{MSG_013, Tipo::GRV};
inline constexpr Mensaje m025{MSG_025, Tipo::GRV};
inline constexpr Mensaje m028{MSG_028, Tipo::GRV};
inline constexpr Mensaje m076{MSG_076, Tipo::AVI};
inline constexpr Mensaje m078{MSG_078, Tipo::GRV};
inline constexpr Mensaje m095{MSG_095, Tipo::GRV};
inline constexpr Mensaje m132{MSG_132, Tipo::GRV};
inline constexpr Mensaje m136{MSG_136, Tipo::GRV};
inline constexpr Mensaje m151{MSG_151, Tipo::AVI};
inline constexpr Mensaje m152{MSG_152, Tipo::GRV};
inline constexpr Mensaje m153{MSG_153, Tipo::GRV};
inline constexpr Mensaje m154{MSG_154, Tipo::AVI};
inline constexpr Mensaje m155{MSG_155, Tipo::GRV};
inline constexpr Mensaje m157{MSG_157, Tipo::GRV};
inline constexpr Mensaje m164{MSG_164, Tipo::GRV};
inline constexpr Mensaje m174{MSG_174, Tipo::GRV};
inline constexpr Mensaje m176{MSG_176, Tipo::GRV};
inline constexpr Mensaje m219{MSG_219, Tipo::GRV};
inline constexpr Mensaje m220{MSG_220, Tipo::AVI};
inline constexpr Mensaje m221{MSG_221, Tipo::GRV};
inline constexpr Mensaje m222{MSG_222, Tipo::AVI};
inline constexpr Mensaje m223{MSG_223, Tipo::AVI};
inline constexpr Mensaje m224{MSG_224, Tipo::GRV};
inline constexpr Mensaje m225{MSG_225, Tipo::AVI};
inline constexpr Mensaje m226{MSG_226, Tipo::AVI};
inline constexpr Mensaje m227{MSG_227, Tipo::AVI};
inline constexpr Mensaje m377{MSG_377, Tipo::GRV};
inline constexpr Mensaje m700{MSG_700, Tipo::AVI};
inline constexpr Mensaje m703{MSG_703, Tipo::GRV};
inline constexpr Mensaje m704{MSG_704, Tipo::GRV};
inline constexpr Mensaje m706{MSG_706, Tipo::GRV};
}  // namespace mensajes

}  // namespace decl
