// The rule that the two annual summaries (models 390 and 391) share. Each
// model keeps its own check of invoice series for a negative result: they
// read different amounts and treat a fault differently.
#pragma once

#include "declarations/Regla.h"

namespace decl::reglas390 {

// The summary covers the whole year: "004" unless EJERCICIO is 2002 or 2003,
// "006" unless PERIODO, blanks removed, is "0".
bool booValidarEjercicioModeloPeriodo(const Ambito& a);

}  // namespace decl::reglas390
