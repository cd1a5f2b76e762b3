// The declaration contract: the one type through which the pipeline and the
// output steps reach a model class, whatever its model. A model object keeps
// no declaration values: every value lives in the object store, inside the
// declaration value collection that the caller owns and passes in. Each
// model object lives for one step of its caller (the two booNuevo calls of
// one declaration share one).
//
// Collections are rt::CollectionRef: passed in place, never replaced.
// Booleans are true/false; every member traps its own faults (rt::Trap) and
// shows them under its own box title, so no exception leaves a member.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"

class clsGestorErrores;
class clsGestorObjetos;
class clsGestorMensajes;
class clsGestorParametros;

class iDeclaracion {
 public:
  virtual ~iDeclaracion() = default;

  // The run's managers, borrowed. The pipeline sets them, in this order,
  // on the object that validates; the gathering members work with the store
  // passed as their first argument and run on objects where they are unset.
  std::shared_ptr<::clsGestorErrores> clsGestorErrores;
  std::shared_ptr<::clsGestorObjetos> clsGestorObjetos;
  std::shared_ptr<::clsGestorMensajes> clsGestorMensajes;
  std::shared_ptr<::clsGestorParametros> clsGestorParametros;

  // 1. The declaration's running number, stamped on every entry the rules
  // append (32-bit: a batch may hold more than 32767 declarations).
  virtual void intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion) = 0;
  // 2. Adds a new value collection of every object of the class's object
  // list to p_Declaracion, keyed by object name; false at the first refusal.
  virtual bool booNuevo(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion) = 0;
  // 3. Empties p_MAC_FIC and fills it with every object's values in file
  // form, then the box rows under "TABLA_PARTIDAS".
  virtual bool booObtenerMAC_FIC(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_ValoresDeclaracion,
                                 const rt::CollectionRef& p_MAC_FIC) = 0;
  // 4. Dumps every object the declaration holds into <p_strRuta>/_TMP;
  // every fault is passed over without a box.
  virtual void DebugValores(const std::string& p_strRuta, ::clsGestorObjetos& p_GestorObjetos,
                            const rt::CollectionRef& p_valores) = 0;
  // 5. Validates the declaration; findings go to p_Errores.
  virtual bool booValidar(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                          const rt::CollectionRef& p_Errores) = 0;
  // 6. Empties p_MAC_IMP and fills it with every object's values in print
  // form, keyed "K_" & property code.
  virtual bool booObtenerMAC_IMP(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_ValoresDeclaracion,
                                 const rt::CollectionRef& p_MAC_IMP) = 0;
  // 7, 8. The generic checks of one object (mandatory data "095", no
  // negative amounts "136"). Model 310 lists them in the opposite order;
  // the order of virtual members changes nothing a caller sees.
  virtual bool booValidarDatosObligatorios(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Objeto,
                                           const rt::CollectionRef& p_Errores, const std::string& p_strObjeto,
                                           const std::string& p_strReferenciaDeclaracion) = 0;
  virtual bool booValidarCantidadesNoNegativas(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Objeto,
                                               const rt::CollectionRef& p_Errores, const std::string& p_strObjeto,
                                               const std::string& p_strReferenciaDeclaracion) = 0;
  // 9, 10. The declarant group and the model's own group.
  virtual bool booValidarDeclarante(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                                    const rt::CollectionRef& p_Errores) = 0;
  virtual bool booValidarDeclaracion(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                                     const rt::CollectionRef& p_Errores) = 0;
};
