// Typed values of the properties: the initial value of each type, the
// conversion of a caller's value into a property's type and out of it, and
// the two text forms the gathering operations hand out.
#pragma once

#include <string>

#include "outside/hastrum/Definiciones.h"
#include "runtime/Variant.h"

namespace hastrum {

// Empty text, an amount of 0, the integer 0 or False.
rt::Variant ValorInicial(Tipo tipo);

// A value in the property's type. An empty variant or an empty text gives
// the initial value; otherwise faults 13 and 6 of the conversion are raised.
rt::Variant ValorDelTipo(const rt::Variant& valor, Tipo tipo);

// Puts a stored value, in the property's type, into a caller's variable in
// the variable's own type; an empty variable takes the value as it is.
void CopiarAlVariable(const rt::Variant& almacenado, Tipo tipo, rt::Variant& variable);

// True when a stored value counts as not given: blank text, 0 or False.
bool EstaVacio(const rt::Variant& almacenado, Tipo tipo);

// File form: amounts with the property's decimals and "." (zero as ""),
// integers in decimal, texts as they are, Booleans "X" or "".
std::string FormaFichero(const Propiedad& propiedad, const rt::Variant& almacenado);

// Print form: amounts with "," and the property's decimals, grouped in
// thousands by "." when the format is "IMPORTE" (zero as ""), integers in
// decimal, texts as they are, Booleans "X" or "".
std::string FormaImpresion(const Propiedad& propiedad, const rt::Variant& almacenado);

}  // namespace hastrum
