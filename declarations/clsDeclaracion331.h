// The model class of model 331, the monthly return that ends in an amount
// to refund. Its own object is DEC_331.
#pragma once

#include "declarations/clsDeclaracionBase.h"

class clsDeclaracion331 : public clsDeclaracionBase {
 public:
  clsDeclaracion331();
  // The class as data: object lists, rules and flow.
  static const decl::DescripcionModelo& Descripcion();
};
