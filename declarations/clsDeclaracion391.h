// The model class of model 391, the annual summary of the simplified
// regime. Its own object is DEC_391, which it adds to every object list
// right after DEC_390; no other model class creates it.
#pragma once

#include "declarations/clsDeclaracionBase.h"

class clsDeclaracion391 : public clsDeclaracionBase {
 public:
  clsDeclaracion391();
  // The class as data: object lists, rules and flow.
  static const decl::DescripcionModelo& Descripcion();

  // The invoice series a return with a negative result is expected to
  // declare: "180" and "181", both warnings; only a fault fails.
  bool booFacturasCorrectas391(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Datos,
                               const rt::CollectionRef& p_colErrores);
};
