// The model class of model 390, the annual summary of the general regime.
// Its own object is DEC_390. Beside the contract it offers the invoice-book
// check and the invoice requirements of a return with a negative result,
// which its own validation runs and no outside caller reaches.
#pragma once

#include "declarations/clsDeclaracionBase.h"

class clsDeclaracion390 : public clsDeclaracionBase {
 public:
  clsDeclaracion390();
  // The class as data: object lists, rules and flow.
  static const decl::DescripcionModelo& Descripcion();

  // Both invoice books (issued, then received): no series twice in a book,
  // every row that holds data complete and consistent. The received book is
  // examined only when the issued one passes.
  bool booValidarLibroFacturas(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                               const rt::CollectionRef& p_colErrores);
  // The invoice series a return with a negative result must declare: "177"
  // fails, "178" and "179" warn.
  bool booFacturasCorrectas390(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Datos,
                               const rt::CollectionRef& p_colErrores);
};
