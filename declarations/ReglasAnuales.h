// The rules that the two annual summaries (models 390 and 391) share.
#pragma once

#include "declarations/Regla.h"

namespace decl::reglas390 {

// The summary covers the whole year: "004" unless EJERCICIO is 2002 or 2003,
// "006" unless PERIODO, blanks removed, is "0".
bool booValidarEjercicioModeloPeriodo(const Ambito& a);

// A negative result (DEC_390.RES below zero) without SIN_ACT needs at least
// one invoice series, issued or received: else "172". A value whose read
// faults keeps its initial value.
bool booValidarSeriesResultadoNegativo(const Ambito& a);

}  // namespace decl::reglas390
