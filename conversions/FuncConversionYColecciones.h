// Value forms and the conversions between them. Every value of the system
// has a typed form in memory (MEM) and three text forms:
//   BAS  plain number text: optional "-", digits, "." as the decimal point,
//        no grouping; written with exactly the asked decimals, zero as "".
//   FIC  a value as the data file holds it: flags "S"/"X", trimmed texts,
//        amounts in the BAS form.
//   PAN  display and print text: optional "-", integer digits (grouped in
//        threes by "." when asked), "," and the decimals; zero as "" unless
//        asked for.
// Routines are named by result type, source form and target form.
//
// Faults are shown in an information box titled with the routine's title
// (given at each routine) and the routine goes on with a neutral result.
// Decimals arguments are clamped to 0..4.
#pragma once

#include <cstdint>
#include <string>

#include "conversions/lngPAN_MEM.h"
#include "runtime/Currency.h"

namespace FuncConversionYColecciones {

// --- Separators -----------------------------------------------------------

// The decimal separator of the PAN form. The setting starts empty and is
// set to "," the first time it is asked for while empty or blank.
std::string strSeparadorDecimal();
// "." unless the decimal separator is ".", then ",".
std::string strSeparadorMiles();

// --- Number parts ---------------------------------------------------------

// Splits a number text into sign ("" or "-"), integer digits and decimal
// digits (each "0" when there are none). A leading "+" or "-" is the sign;
// digits after the first `separator` are decimals; every other character
// is skipped. With `maximoDecimales` above 0 the decimal digits are cut (not
// rounded) to that many. Box title "Separar Numero en Partes".
void SepararNumeroEnPartes(const std::string& texto, const std::string& separador, std::string& signo,
                           std::string& parteEntera, std::string& parteDecimal, std::int16_t maximoDecimales);

// The amount of sign, integer digits and decimal digits (at most four).
// An amount beyond the currency range shows "Importe demasiado grande" in a
// box with an empty title: an oversized integer part counts as 0 (the result
// is the signed fraction), an oversized sum gives 0. Other faults are shown
// titled "Formar Currency".
rt::Currency curFormarCurrency(const std::string& signo, const std::string& parteEntera,
                               const std::string& parteDecimal);

// Rounds half away from zero to `decimales` places. A rounding that would
// carry beyond the currency range is shown titled "Redondear" and gives 0.
rt::Currency curRedondear(rt::Currency importe, std::int16_t decimales);

// Puts the thousands separator between groups of three digits, counted
// from the right ("1234567" gives "1.234.567"). Box title "Poner
// Separadores Miles".
std::string strPonerSeparadoresMiles(const std::string& digitos);

// --- Amounts --------------------------------------------------------------

// Amount from BAS text: the last "." is the decimal point, earlier points are
// grouping; a text without "." may use "," instead. Rounded to `decimales`;
// blank text is 0. Box title "(currency) BAS -> MEM".
rt::Currency curBAS_MEM(const std::string& texto, std::int16_t decimales);
// Amount from PAN text ("," decimals, grouping skipped), rounded to
// `decimales`; blank text is 0. Box title "PAN->MEM (currency)".
rt::Currency curPAN_MEM(const std::string& texto, std::int16_t decimales);

// PAN text of an amount rounded to `decimales`. Zero (before rounding) is
// "" unless `mostrarCero`; a non-zero amount that rounds to zero is written
// as zero without sign. Box title "MEM->PAN (currency)".
std::string strCurrencyMEM_PAN(rt::Currency importe, bool separarMiles, std::int16_t decimales, bool mostrarCero);
// BAS text of an amount: exactly `decimales` decimals after ".", no
// grouping, zero as "". Box title "MEM->BAS (currency)".
std::string strCurrencyMEM_BAS(rt::Currency importe, std::int16_t decimales);
// The same as strCurrencyMEM_BAS under the file-form name. Box title
// "MEM->FIC (currency)".
std::string strCurrencyMEM_FIC(rt::Currency importe, std::int16_t decimales);

// --- File form ------------------------------------------------------------

// True exactly when the trimmed, upper-cased text is "S" or "X".
bool booFIC_MEM(const std::string& texto);
// The whole number of a file value; lngPAN_MEM under the file-form name.
std::int32_t lngFIC_MEM(const std::string& texto);
// The text stripped of leading and trailing blanks.
std::string strFIC_MEM(const std::string& texto);

// The text before the first "." joined to the text after it ("1234.50"
// gives "123450"); a text without "." comes back as it is. Box title
// "strQuitarPuntoDecimal".
std::string strQuitarPuntoDecimal(const std::string& texto);

// --- Paths ----------------------------------------------------------------

// Shortens a path to at most `longitudMaxima` characters for display.
// Both "/" and "\" separate the parts. A file name longer than the maximum
// gives that many "#"; a path shorter than the maximum comes back whole;
// else the first part, the separator, "..." and the path's last characters
// up to exactly the maximum, or the file name alone when even the first
// part, "\..." and the file name do not fit. The marker uses the separator
// that ends the first part. Traps nothing: an empty path is fault 9.
std::string strAbreviarRuta(const std::string& ruta, std::int32_t longitudMaxima);

}  // namespace FuncConversionYColecciones
