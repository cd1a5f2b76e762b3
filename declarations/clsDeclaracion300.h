// The model class of the general regime's quarterly and monthly returns:
// models 300, 320 and 330. Its own object is DEC_300.
#pragma once

#include "declarations/clsDeclaracionBase.h"

class clsDeclaracion300 : public clsDeclaracionBase {
 public:
  clsDeclaracion300();
  // The class as data: object lists, rules and flow.
  static const decl::DescripcionModelo& Descripcion();
};
