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

#include "declarations/Mensajes.h"
#include "declarations/ValoresDeclaracion.h"
#include "declarations/iDeclaracion.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Trap.h"
#include "runtime/Variant.h"

class clsGestorObjetos;

namespace decl {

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

// The rule reads and writes the declaration's values as the one reader does
// (ValoresDeclaracion: r.texto, r.importe, r.entero, r.marca, r.asignar,
// r.objeto). Those raise their faults: call them inside operator(), cuando()
// or valor().
class Regla : public ValoresDeclaracion {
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

}  // namespace decl
