#include "conversions/FuncConversionYColecciones.h"

#include <string>

#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace FuncConversionYColecciones {

namespace {

// The decimal-separator setting, empty until first asked for.
std::string& decimalSeparatorSetting() {
  static std::string setting;
  return setting;
}

std::int16_t clampDecimals(std::int16_t decimales) {
  if (decimales < 0) return 0;
  if (decimales > 4) return 4;
  return decimales;
}

// One unit of the given decimal place in ten-thousandths (0 places is 10000).
std::int64_t unitOfPlace(std::int16_t places) {
  static constexpr std::int64_t kUnits[] = {10000, 1000, 100, 10, 1};
  return kUnits[places];
}

// Amount of a PAN-form text that is already trimmed and not empty.
rt::Currency amountOfDisplayText(const std::string& text, std::int16_t decimales) {
  std::string sign;
  std::string integerDigits;
  std::string decimalDigits;
  SepararNumeroEnPartes(text, strSeparadorDecimal(), sign, integerDigits, decimalDigits, 4);
  return curRedondear(curFormarCurrency(sign, integerDigits, decimalDigits), decimales);
}

// BAS or FIC text of an amount: the PAN form without grouping and without
// zero, with "." for the decimal separator.
std::string exchangeText(rt::Currency importe, std::int16_t decimales) {
  std::string text = strCurrencyMEM_PAN(importe, false, decimales, false);
  const std::string separator = strSeparadorDecimal();
  if (separator != ".") text = rt::Replace(text, separator, ".");
  return text;
}

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string strSeparadorDecimal() {
  rt::Trap trap("strSeparadorDecimal", rt::Trap::Box::Silent);
  trap([] {
    std::string& setting = decimalSeparatorSetting();
    if (rt::Trim(setting).empty()) setting = ",";
  });
  return decimalSeparatorSetting();
}

std::string strSeparadorMiles() {
  rt::Trap trap("strSeparadorMiles", rt::Trap::Box::Silent);
  return trap.value<std::string>([] { return strSeparadorDecimal() == "." ? std::string(",") : std::string("."); },
                                 ".");
}

void SepararNumeroEnPartes(const std::string& texto, const std::string& separador, std::string& signo,
                           std::string& parteEntera, std::string& parteDecimal, std::int16_t maximoDecimales) {
  rt::Trap trap("Separar Numero en Partes");
  signo.clear();
  parteEntera.clear();
  parteDecimal.clear();
  trap([&] {
    std::string text = rt::Trim(texto);
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
      signo = text.substr(0, 1);
      text[0] = ' ';
    }
    // Only a one-character separator can equal a character of the text.
    const bool oneCharSeparator = separador.size() == 1;
    bool separatorPassed = false;
    for (char c : text) {
      if (rt::IsDigit(c)) {
        (separatorPassed ? parteDecimal : parteEntera).push_back(c);
      } else if (oneCharSeparator && c == separador[0]) {
        separatorPassed = true;
      }
    }
    if (signo == "+") signo.clear();
    if (parteEntera.empty()) parteEntera = "0";
    if (parteDecimal.empty()) parteDecimal = "0";
    if (maximoDecimales > 0 && parteDecimal.size() > static_cast<std::size_t>(maximoDecimales)) {
      parteDecimal.resize(static_cast<std::size_t>(maximoDecimales));
    }
  });
}

rt::Currency curFormarCurrency(const std::string& signo, const std::string& parteEntera,
                               const std::string& parteDecimal) {
  // Each step is trapped on its own, so that after a fault the routine goes
  // on with the next one. An overflow has its own wording and no title.
  rt::Trap trap("Formar Currency", rt::Trap::Box::Silent);
  auto step = [&trap](auto&& statement) {
    if (!trap(statement)) {
      if (trap.lastNumber() == rt::kOverflow) {
        rt::MsgBox("Importe demasiado grande", "", rt::MsgIcon::Information);
      } else {
        rt::MsgBox(trap.lastDescription(), trap.title(), rt::MsgIcon::Information);
      }
    }
  };

  std::string sign;
  std::string integerDigits;
  std::string decimalDigits;
  rt::Currency integerPart;
  rt::Currency fraction;
  rt::Currency result;
  step([&] {
    sign = rt::Trim(signo);
    integerDigits = rt::Trim(parteEntera);
    decimalDigits = rt::Trim(parteDecimal);
  });
  step([&] {
    if (!integerDigits.empty()) integerPart = rt::Currency::parse(integerDigits);
  });
  step([&] {
    if (!decimalDigits.empty()) {
      // The digits read as a whole number and divided by ten once per digit:
      // the same as reading them after a decimal point.
      if (!rt::AllDigits(decimalDigits)) rt::raise(rt::kTypeMismatch);
      fraction = rt::Currency::parse("0." + decimalDigits);
    }
  });
  step([&] { result = integerPart + fraction; });
  step([&] {
    if (sign == "-") result = -result;
  });
  return result;
}

rt::Currency curRedondear(rt::Currency importe, std::int16_t decimales) {
  rt::Trap trap("Redondear");
  return trap.value<rt::Currency>(
      [&] {
        if (importe.isZero()) return rt::Currency();
        const std::int16_t places = clampDecimals(decimales);

        // Worked on the unsigned magnitude, so that the most negative amount
        // rounds like any other.
        const bool negative = importe.raw() < 0;
        const std::uint64_t raw = static_cast<std::uint64_t>(importe.raw());
        const std::uint64_t magnitude = negative ? 0 - raw : raw;
        const std::uint64_t scale = rt::Currency::kScale;
        const std::uint64_t fourDecimals = magnitude % scale;
        const std::uint64_t wholePart = magnitude - fourDecimals;
        const std::uint64_t unit = static_cast<std::uint64_t>(unitOfPlace(places));
        std::uint64_t kept = fourDecimals;
        std::uint64_t increment = 0;
        if (places < 4) {
          // Only the first dropped digit decides; there are no others beyond
          // the fourth decimal, so this is exact half-away-from-zero.
          const std::uint64_t firstDropped = fourDecimals / (unit / 10) % 10;
          kept = fourDecimals / unit * unit;
          if (firstDropped >= 5) increment = unit;
        }
        // At most 2^63 + 9999: no wrap-around in 64 unsigned bits.
        const std::uint64_t rounded = wholePart + kept + increment;
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : std::uint64_t{INT64_MAX};
        if (rounded > limit) rt::raise(rt::kOverflow);
        return rt::Currency::fromRaw(static_cast<std::int64_t>(negative ? 0 - rounded : rounded));
      },
      rt::Currency());
}

std::string strPonerSeparadoresMiles(const std::string& digitos) {
  rt::Trap trap("Poner Separadores Miles");
  return trap.value<std::string>(
      [&] {
        const std::string digits = rt::Trim(digitos);
        const std::string separator = strSeparadorMiles();
        std::string result;
        std::size_t counted = 0;
        for (std::size_t i = digits.size(); i > 0; --i) {
          if (counted == 3) {
            result.insert(0, separator);
            counted = 0;
          }
          result.insert(result.begin(), digits[i - 1]);
          ++counted;
        }
        return result;
      },
      std::string());
}

rt::Currency curBAS_MEM(const std::string& texto, std::int16_t decimales) {
  rt::Trap trap("(currency) BAS -> MEM");
  return trap.value<rt::Currency>(
      [&] {
        std::string text = rt::Trim(rt::UCase(texto));
        if (text.empty()) return rt::Currency();
        const std::string separator = strSeparadorDecimal();
        if (separator != ".") {
          // The last point is the decimal point; earlier ones are grouping
          // and the split skips them.
          const std::size_t point = text.rfind('.');
          if (point != std::string::npos) text.replace(point, 1, separator);
        }
        return amountOfDisplayText(text, decimales);
      },
      rt::Currency());
}

rt::Currency curPAN_MEM(const std::string& texto, std::int16_t decimales) {
  rt::Trap trap("PAN->MEM (currency)");
  return trap.value<rt::Currency>(
      [&] {
        const std::string text = rt::Trim(texto);
        if (text.empty()) return rt::Currency();
        return amountOfDisplayText(text, decimales);
      },
      rt::Currency());
}

std::string strCurrencyMEM_PAN(rt::Currency importe, bool separarMiles, std::int16_t decimales, bool mostrarCero) {
  rt::Trap trap("MEM->PAN (currency)");
  return trap.value<std::string>(
      [&] {
        const std::int16_t places = clampDecimals(decimales);
        // Zero is judged before rounding: an amount that rounds to zero is
        // still written.
        if (importe.isZero() && !mostrarCero) return std::string();

        const rt::Currency rounded = curRedondear(importe, places);
        std::string sign;
        std::string integerDigits;
        std::string decimalDigits;
        SepararNumeroEnPartes(rounded.toFixed4(), ".", sign, integerDigits, decimalDigits, 4);
        if (separarMiles) integerDigits = strPonerSeparadoresMiles(integerDigits);
        decimalDigits.resize(static_cast<std::size_t>(places));

        std::string result = sign + integerDigits;
        if (!decimalDigits.empty()) result += strSeparadorDecimal() + decimalDigits;
        return result;
      },
      std::string());
}

std::string strCurrencyMEM_BAS(rt::Currency importe, std::int16_t decimales) {
  rt::Trap trap("MEM->BAS (currency)");
  return trap.value<std::string>([&] { return exchangeText(importe, decimales); }, std::string());
}

std::string strCurrencyMEM_FIC(rt::Currency importe, std::int16_t decimales) {
  rt::Trap trap("MEM->FIC (currency)");
  return trap.value<std::string>([&] { return exchangeText(importe, decimales); }, std::string());
}

bool booFIC_MEM(const std::string& texto) {
  const std::string text = rt::UCase(rt::Trim(texto));
  return text == "S" || text == "X";
}

std::int32_t lngFIC_MEM(const std::string& texto) { return lngPAN_MEM(texto); }

std::string strFIC_MEM(const std::string& texto) { return rt::Trim(texto); }

std::string strQuitarPuntoDecimal(const std::string& texto) {
  rt::Trap trap("strQuitarPuntoDecimal");
  return trap.value<std::string>(
      [&] {
        const std::size_t point = texto.find('.');
        if (point == std::string::npos) return texto;
        return texto.substr(0, point) + texto.substr(point + 1);
      },
      std::string());
}

std::string strAbreviarRuta(const std::string& ruta, std::int32_t longitudMaxima) {
  // A path without parts has no file name to keep.
  if (ruta.empty()) rt::raise(rt::kSubscriptRange);

  const std::int64_t maximum = longitudMaxima;
  std::size_t firstSeparator = std::string::npos;
  std::size_t lastSeparator = std::string::npos;
  for (std::size_t i = 0; i < ruta.size(); ++i) {
    if (isPathSeparator(ruta[i])) {
      if (firstSeparator == std::string::npos) firstSeparator = i;
      lastSeparator = i;
    }
  }
  const std::string firstPart = ruta.substr(0, firstSeparator);
  const std::string lastPart = lastSeparator == std::string::npos ? ruta : ruta.substr(lastSeparator + 1);

  if (static_cast<std::int64_t>(lastPart.size()) > maximum) return rt::StringOf(maximum, '#');
  if (static_cast<std::int64_t>(ruta.size()) < maximum) return ruta;

  // The marker is the separator that ends the first part and "..."; a path
  // without separators never gets here, as its first part is its file name.
  const std::string marker =
      (firstSeparator == std::string::npos ? std::string(1, '\\') : ruta.substr(firstSeparator, 1)) + "...";
  const std::int64_t fixed = static_cast<std::int64_t>(firstPart.size() + marker.size());
  if (fixed + static_cast<std::int64_t>(lastPart.size()) > maximum) return lastPart;
  return firstPart + marker + rt::Right(ruta, maximum - fixed);
}

}  // namespace FuncConversionYColecciones
