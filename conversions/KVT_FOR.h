// General format conversion functions for amounts that carry a currency
// code ("E": two decimals, "P": none). They use the fixed separators ","
// (decimals) and "." (thousands) of display text and "." in the database
// form, whatever the decimal-separator setting of the value forms says.
//
// Database form: optional "-", integer digits without leading zeros ("0"
// for none), and "." with the decimals without trailing zeros only when
// they are not all zero; zero is "0" (12.50 is "12.5").
//
// Faults are shown in an information box titled "Funciones generales de
// conversión de formatos:" followed by the routine's name, and the routine
// goes on; strValorOCero ignores faults.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Currency.h"

namespace KVT_FOR {

// Display text of an amount rounded to the currency's places, grouped in
// threes, "," before the decimals; zero after rounding is "".
std::string strCurrencyVAL_PAN(rt::Currency importe, const std::string& moneda);
// Database-form text of the amount rounded to the currency's places
// (1234.567 with "E" is "1234.57", 1234.5 with "P" is "1235").
std::string strCurrencyVAL_BAS(rt::Currency importe, const std::string& moneda);
// The amount of a number text, its decimals rounded half away from zero to
// the currency's places.
rt::Currency curBAS_VAL(const std::string& texto, const std::string& moneda);

// Normalises any number text to the database form. The last character that
// is not a digit is taken as the decimal separator, so "1.234,56" and
// "1,234.56" both give "1234.56" and "1.234" gives "1.234".
std::string strFormalizarValorBaseDatos(const std::string& texto);
// Splits a number text at the last `separador` into sign ("+" or "-"),
// integer digits without leading zeros and decimal digits without trailing
// zeros, each at least "0". Non-digits are dropped from both.
void voidTrocearNumero(const std::string& texto, std::string& signo, std::string& parteEntera,
                       std::string& parteDecimal, const std::string& separador);
// The amount of sign, integer digits and decimal digits, the decimals
// rounded half up to the currency's places before the sign is applied.
// Integer digits beyond the currency range are shown as a fault and count
// as 0.
rt::Currency curCrearCurrency(const std::string& signo, const std::string& parteEntera, const std::string& parteDecimal,
                              const std::string& moneda);
// The fraction "0.<decimal digits>" rounded half up to `posiciones` places,
// as plain number text from "0" to "1" ("125" to two places is "0.13",
// "995" is "1").
std::string strRedondearDecimales(const std::string& parteDecimal, std::int16_t posiciones);
// `base` to the power of `exponente` by repeated multiplication; 1 for the
// exponent 0 and 0 for a negative one.
double lngPotencia(std::int32_t base, std::int16_t exponente);
// Display text of number parts: the sign only when "-", integer digits
// grouped by "." when asked, and with `posiciones` above 0 "," and exactly
// that many decimals (cut or filled with "0"). A value of zero is "".
std::string StrValorPantalla(const std::string& signo, const std::string& parteEntera, const std::string& parteDecimal,
                             std::int16_t posiciones, bool separarMiles);
// Puts `separador` before every completed group of three characters that has
// a further character before it, counted from the right.
std::string strIncorporarSeparadoresDeMiles(const std::string& texto, const std::string& separador);
// Only the decimal digits of the text; "0" when there are none.
std::string strEliminarCaracteresNoNumericos(const std::string& texto);
// The text without leading "0" characters, at least one character left.
std::string strEliminarCerosIzquierda(const std::string& texto);
// The text without trailing "0" characters, at least one character left.
std::string strEliminarCerosDerecha(const std::string& texto);
// The trimmed text, or "0" when that is empty.
std::string strValorOCero(const std::string& texto);

}  // namespace KVT_FOR
