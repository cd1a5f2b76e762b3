/*
 * Converts amounts between currency values, plain number text and display text, rounding on digit
 * strings instead of floating point. Reading brings a text with any separators to one normal form
 * with ".", splits it into sign, integer and decimal digits, then rounds and assembles the amount.
 * Writing sends an amount through that same reading path to round it, and the display form splits
 * the result once more to add grouping and fixed decimals. The public routines do their work
 * inside a trap, so a fault ends in a neutral value, and they keep no state between calls.
 */
#include "conversions/KVT_FOR.h"

#include <cmath>
#include <string>

#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace KVT_FOR {

namespace {

// Every box of this module is titled with the module's purpose and the
// routine's name.
rt::Trap routineTrap(const char* routine) {
  return rt::Trap(std::string("Funciones generales de conversión de formatos:") + routine);
}

// Any code but "E" means whole units, an empty one too.
std::int16_t placesOfCurrency(const std::string& moneda) { return moneda == "E" ? 2 : 0; }

// True when a digit text reads as zero; a text that is not a number is a
// type mismatch.
bool readsAsZero(const std::string& digits) {
  if (!rt::AllDigits(digits)) rt::raise(rt::kTypeMismatch);
  return digits.find_first_not_of('0') == std::string::npos;
}

// Adds one to a text of decimal digits ("199" gives "200", "99" gives
// "100").
std::string incremented(std::string digits) {
  // The carry moves left only while it meets a 9. If it runs off the left end, or the text is
  // empty, a "1" goes in front and the result is one digit longer, which strRedondearDecimales
  // uses to detect a carry.
  for (std::size_t i = digits.size(); i > 0; --i) {
    if (digits[i - 1] != '9') {
      ++digits[i - 1];
      return digits;
    }
    digits[i - 1] = '0';
  }
  return "1" + digits;
}

}  // namespace

std::string strValorOCero(const std::string& texto) {
  rt::Trap trap("strValorOCero", rt::Trap::Box::Silent);
  return trap.value<std::string>(
      [&] {
        std::string text = rt::Trim(texto);
        return text.empty() ? std::string("0") : text;
      },
      std::string("0"));
}

// Signs and separators vanish as well: "-1.234,5" gives "12345", so callers take off the sign and
// split the decimals first.
std::string strEliminarCaracteresNoNumericos(const std::string& texto) {
  rt::Trap trap = routineTrap("strEliminarCaracteresNoNumericos");
  return trap.value<std::string>(
      [&] {
        std::string digits;
        for (char c : texto) {
          if (rt::IsDigit(c)) digits.push_back(c);
        }
        return digits.empty() ? std::string("0") : digits;
      },
      std::string("0"));
}

// Keeps the last character even when it is a zero: "000" gives "0". An empty text stays empty.
std::string strEliminarCerosIzquierda(const std::string& texto) {
  rt::Trap trap = routineTrap("strEliminarCerosIzquierda");
  return trap.value<std::string>(
      [&] {
        std::size_t start = 0;
        while (start + 1 < texto.size() && texto[start] == '0') ++start;
        return texto.substr(start);
      },
      texto);
}

// Fits decimal digits only: "500" becomes "5", the same fraction but a different integer.
std::string strEliminarCerosDerecha(const std::string& texto) {
  rt::Trap trap = routineTrap("strEliminarCerosDerecha");
  return trap.value<std::string>(
      [&] {
        std::size_t end = texto.size();
        while (end > 1 && texto[end - 1] == '0') --end;
        return texto.substr(0, end);
      },
      texto);
}

std::string strIncorporarSeparadoresDeMiles(const std::string& texto, const std::string& separador) {
  rt::Trap trap = routineTrap("strIncorporarSeparadoresDeMiles");
  return trap.value<std::string>(
      [&] {
        const std::string text = rt::Trim(texto);
        std::string result;
        std::size_t counted = 0;
        for (std::size_t i = text.size(); i > 0; --i) {
          // The separator goes in only when a further character follows, so "123456" gets none in
          // front. Every character counts, so a sign must be taken off beforehand: "-123" with "."
          // would give "-.123".
          if (counted == 3) {
            result.insert(0, separador);
            counted = 0;
          }
          result.insert(result.begin(), text[i - 1]);
          ++counted;
        }
        return result;
      },
      std::string());
}

double lngPotencia(std::int32_t base, std::int16_t exponente) {
  rt::Trap trap = routineTrap("lngPotencia");
  return trap.value<double>(
      [&] {
        if (exponente < 0) return 0.0;
        double result = 1.0;
        for (std::int16_t i = 0; i < exponente; ++i) {
          result *= base;
          // A double overflows to infinity without a fault, so one is raised here and the result
          // becomes 0.
          if (std::isinf(result)) rt::raise(rt::kOverflow);
        }
        return result;
      },
      0.0);
}

// The first dropped digit alone decides. With 2 places, "565" keeps "56" and gives "0.57"; "995"
// keeps "99", grows to "100" and gives "1". The result is number text that curCrearCurrency adds
// to the integer part, carry included.
std::string strRedondearDecimales(const std::string& parteDecimal, std::int16_t posiciones) {
  rt::Trap trap = routineTrap("strRedondearDecimales");
  return trap.value<std::string>(
      [&] {
        // Worked on the digit texts themselves, so that any number of digits
        // and places is exact.
        const std::string digits = parteDecimal;
        if (!digits.empty() && !rt::AllDigits(digits)) rt::raise(rt::kTypeMismatch);
        const std::size_t places = posiciones < 0 ? 0 : static_cast<std::size_t>(posiciones);

        std::string kept;
        bool roundUp = false;
        if (digits.size() <= places) {
          // Padding makes the length equal to the places, so a longer text further down can only
          // come from a carry.
          kept = digits + std::string(places - digits.size(), '0');
        } else {
          kept = digits.substr(0, places);
          roundUp = digits[places] >= '5';
        }
        if (roundUp) kept = incremented(kept);

        // kept / 10^places as plain number text.
        if (kept.size() > places) return std::string("1");  // carried to one whole
        const std::size_t last = kept.find_last_not_of('0');
        if (last == std::string::npos) return std::string("0");
        return "0." + kept.substr(0, last + 1);
      },
      std::string("0"));
}

void voidTrocearNumero(const std::string& texto, std::string& signo, std::string& parteEntera,
                       std::string& parteDecimal, const std::string& separador) {
  rt::Trap trap = routineTrap("voidTrocearNumero");
  // Set before the trap, so that a blank text still leaves usable parts. For the same reason texto
  // must not be the same object as one of the outputs.
  signo = "+";
  parteEntera = "0";
  parteDecimal = "0";
  trap([&] {
    std::string text = rt::Trim(texto);
    if (text.empty()) return;
    if (text[0] == '+' || text[0] == '-') {
      signo = text.substr(0, 1);
      text = rt::Trim(text.substr(1));
    }
    std::string integerText = text;
    std::string decimalText;
    // The last separator splits: "1.234.5" at "." gives "1234" and "5".
    const std::size_t at = separador.empty() ? std::string::npos : text.rfind(separador);
    if (at != std::string::npos) {
      integerText = text.substr(0, at);
      decimalText = text.substr(at + separador.size());
    }
    parteEntera = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integerText));
    parteDecimal = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimalText));
  });
}

std::string strFormalizarValorBaseDatos(const std::string& texto) {
  rt::Trap trap = routineTrap("strFormalizarValorBaseDatos");
  return trap.value<std::string>(
      [&] {
        std::string text = rt::Trim(texto);
        if (text.empty()) return std::string("0");
        std::string sign;
        if (text[0] == '-' || text[0] == '+') {
          if (text[0] == '-') sign = "-";
          text = rt::Trim(text.substr(1));
          if (text.empty()) return std::string("0");
        }

        // Whatever the last non-digit is, it separates the decimals.
        std::string integerText = text;
        std::string decimalText;
        // Stops just past the last non-digit. "1.234,50" becomes "1234.5", but "1.234" is read as
        // one and 234 thousandths, not as a grouped 1234.
        std::size_t at = text.size();
        while (at > 0 && rt::IsDigit(text[at - 1])) --at;
        if (at > 0) {
          integerText = text.substr(0, at - 1);
          decimalText = text.substr(at);
        }
        const std::string integerDigits = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integerText));
        const std::string decimalDigits = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimalText));

        // Zero carries no sign: "-0,00" gives "0".
        if (decimalDigits != "0") return sign + integerDigits + "." + decimalDigits;
        if (integerDigits != "0") return sign + integerDigits;
        return std::string("0");
      },
      std::string("0"));
}

rt::Currency curCrearCurrency(const std::string& signo, const std::string& parteEntera, const std::string& parteDecimal,
                              const std::string& moneda) {
  rt::Trap trap = routineTrap("curCrearCurrency");
  const std::int16_t places = placesOfCurrency(moneda);
  rt::Currency amount;
  // One trapped statement per step: an oversized integer part leaves the
  // amount at 0 and the rounded fraction is still added.
  trap([&] {
    if (!parteEntera.empty()) amount = rt::Currency::parse(parteEntera);
  });
  trap([&] { amount += rt::Currency::parse(strRedondearDecimales(parteDecimal, places)); });
  // The sign comes last, so that rounding goes away from zero: "-", "1" and "5" in whole units
  // make 1 + 1, then -2.
  trap([&] {
    if (signo == "-") amount = -amount;
  });
  return amount;
}

// The text is normalised first, so that "." is the only separator left to split at: "1.234,565" in
// "E" becomes "1234.565" and then 1234.57.
rt::Currency curBAS_VAL(const std::string& texto, const std::string& moneda) {
  rt::Trap trap = routineTrap("curBAS_VAL");
  return trap.value<rt::Currency>(
      [&] {
        std::string sign;
        std::string integerDigits;
        std::string decimalDigits;
        voidTrocearNumero(strFormalizarValorBaseDatos(texto), sign, integerDigits, decimalDigits, ".");
        return curCrearCurrency(sign, integerDigits, decimalDigits, moneda);
      },
      rt::Currency());
}

std::string strCurrencyVAL_BAS(rt::Currency importe, const std::string& moneda) {
  rt::Trap trap = routineTrap("strCurrencyVAL_BAS");
  return trap.value<std::string>(
      [&] {
        // The trip through text does the rounding for the currency. The second pass drops trailing
        // zeros, so 12.50 in "E" gives "12.5".
        const rt::Currency rounded = curBAS_VAL(importe.toString(), moneda);
        return strFormalizarValorBaseDatos(rounded.toString());
      },
      std::string());
}

std::string StrValorPantalla(const std::string& signo, const std::string& parteEntera, const std::string& parteDecimal,
                             std::int16_t posiciones, bool separarMiles) {
  rt::Trap trap = routineTrap("StrValorPantalla");
  std::string result;
  trap([&] {
    const std::string sign = signo == "-" ? "-" : "";
    std::string integerDigits = strEliminarCerosIzquierda(strValorOCero(parteEntera));
    if (posiciones > 0) {
      std::string decimalDigits = strEliminarCerosDerecha(strValorOCero(parteDecimal));
      // A fault while judging zero counts as zero, so nothing is shown.
      if (trap.when([&] { return readsAsZero(integerDigits) && readsAsZero(decimalDigits); })) {
        return;
      }
      // Decimals are padded or cut here, not rounded, so they must arrive rounded. Zero was judged
      // on all the digits before the cut: "0" and "001" with 2 places show "0,00", not an empty
      // text.
      decimalDigits.resize(static_cast<std::size_t>(posiciones), '0');
      if (separarMiles) integerDigits = strIncorporarSeparadoresDeMiles(integerDigits, ".");
      result = sign + integerDigits + "," + decimalDigits;
    } else {
      if (trap.when([&] { return readsAsZero(integerDigits); })) return;
      if (separarMiles) integerDigits = strIncorporarSeparadoresDeMiles(integerDigits, ".");
      result = sign + integerDigits;
    }
  });
  return result;
}

std::string strCurrencyVAL_PAN(rt::Currency importe, const std::string& moneda) {
  rt::Trap trap = routineTrap("strCurrencyVAL_PAN");
  return trap.value<std::string>(
      [&] {
        std::string sign;
        std::string integerDigits;
        std::string decimalDigits;
        voidTrocearNumero(strCurrencyVAL_BAS(importe, moneda), sign, integerDigits, decimalDigits, ".");
        // The stripped zeros come back here: 1234.5 in "E" arrives as "1234" and "5" and is shown
        // as "1.234,50".
        return StrValorPantalla(sign, integerDigits, decimalDigits, moneda == "P" ? 0 : 2, true);
      },
      std::string());
}

}  // namespace KVT_FOR
