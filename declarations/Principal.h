// Two routines of the module Principal that the model rules and the output
// preparation share.
#pragma once

#include <string>

#include "runtime/Collection.h"
#include "runtime/Currency.h"

class clsGestorObjetos;

namespace Principal {

// The result amount of a declaration: above zero an amount to pay, below
// zero an amount to refund, zero when compensated or for a model text
// (compared exactly) other than "300", "320", "330", "310", "331", "390",
// "391". A fault shows a box titled "curResultado"; the result is then what
// had been worked out before it (0 when nothing).
rt::Currency curResultado(clsGestorObjetos& p_GestorObjetos, const std::string& p_strModelo,
                          const rt::CollectionRef& p_Declaracion);

// Normalises an activity epigraph in place: the digits of the trimmed text,
// in order, right-filled with "0" to six digits (p_booSeisCifras true) or
// five (false); six or more digits are kept as they are. No digit: false and
// the text unchanged. A fault shows a box titled "booEpigrafeNumerico" and
// gives false.
bool booEpigrafeNumerico(std::string& p_strEpigrafe, bool p_booSeisCifras);

}  // namespace Principal
