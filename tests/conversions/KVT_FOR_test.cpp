// The general format functions for amounts with a currency code.
#include "conversions/KVT_FOR.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Currency.h"
#include "runtime/MessageBox.h"
#include "tests/conversions/BoxExpectations.h"
#include "tests/support/TestSupport.h"

using conversions_test::Box;
using conversions_test::expected;
using conversions_test::shown;

namespace {

rt::Currency C(const char* text) { return rt::Currency::parse(text); }

// The title of a box shown by one of the module's routines.
std::string titleOf(const char* routine) {
  // The routine's name follows the colon without a blank. The accented letter is a single ANSI
  // byte, and "n" is no hex digit, so the escape ends by itself.
  return std::string("Funciones generales de conversi\xF3n de formatos:") + routine;
}

}  // namespace

// Either separator may be the decimal one: the last in the text wins and the others are dropped.
// The result uses "." and has no needless zeros, and a zero has no sign, so equal values give
// equal texts.
TEST(KVT_FOR, strFormalizarValorBaseDatos) {
  struct Case {
    const char* text;
    const char* result;
  };
  // "-0,50" splits into minus, 0 and 50, and losing the last zero gives "-0.5". "1 234,5" shows
  // that inner blanks are skipped as well.
  const Case cases[] = {
      {"1.234,56", "1234.56"}, {"1,234.56", "1234.56"}, {"1.234", "1.234"},  // a single point is the decimal separator
      {"-0,50", "-0.5"},       {"+007", "7"},           {"-0", "0"},        {"abc", "0"},  {"", "0"},
      {"  12.50  ", "12.5"},   {"1234", "1234"},        {"-", "0"},         {"+ ", "0"},   {"0.000", "0"},
      {"- 12", "-12"},         {"1 234,5", "1234.5"},   {"-.5", "-0.5"},    {"12x", "12"},  // a trailing letter
                                                                                            // separates no decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::strFormalizarValorBaseDatos(c.text), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// This differs from SepararNumeroEnPartes in three ways: the sign is always given, "+" included;
// needless zeros are removed from both parts; and the last separator splits the number, so "1.2.3"
// gives 12 and 3 where the other gives 1 and 23.
TEST(KVT_FOR, voidTrocearNumero) {
  struct Case {
    const char* text;
    const char* separator;
    const char* sign;
    const char* integer;
    const char* decimals;
  };
  const Case cases[] = {
      {"-12.50", ".", "-", "12", "5"},   {".5", ".", "+", "0", "5"},   {"12", ".", "+", "12", "0"},
      {"1.2.3", ".", "+", "12", "3"},    {"", ".", "+", "0", "0"},     {"   ", ".", "+", "0", "0"},
      {"- 007.500", ".", "-", "7", "5"}, {"+1,5", ",", "+", "1", "5"}, {"1,5", ".", "+", "15", "0"},
      {"abc", ".", "+", "0", "0"},       {"0.0", ".", "+", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    std::string sign = "x", integer = "x", decimals = "x";
    // The separator comes last, after the three output texts, which are overwritten even when the
    // input is empty.
    KVT_FOR::voidTrocearNumero(c.text, sign, integer, decimals, c.separator);
    EXPECT_EQ(sign, c.sign);
    EXPECT_EQ(integer, c.integer);
    EXPECT_EQ(decimals, c.decimals);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// The input holds only the digits after the point, and the result is a number text from "0" to
// "1". "995" to two places carries over and gives "1", which the caller has to add to its integer
// part. The result is not padded: "5" stays "0.5".
TEST(KVT_FOR, strRedondearDecimales) {
  struct Case {
    const char* decimals;
    std::int16_t places;
    const char* result;
  };
  // clang-format off
  const Case cases[] = {
      {"5", 2, "0.5"},   {"125", 2, "0.13"}, {"124", 2, "0.12"}, {"995", 2, "1"},
      {"5", 0, "1"},     {"49", 0, "0"},     {"12", 2, "0.12"},  {"1", 2, "0.1"},
      {"0", 2, "0"},     {"", 2, "0"},       {"004", 2, "0"},    {"005", 2, "0.01"},
      {"0000000000000000000000059", 2, "0"},       // long texts stay exact
      {"9999999999999999999999", 20, "1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.decimals) + " to " + std::to_string(c.places));
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::strRedondearDecimales(c.decimals, c.places), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// A negative exponent gives 0, not a fraction. The results are whole numbers that a double holds
// exactly, so they can be compared without a tolerance; 10 to the 12th would not fit in 32 bits.
TEST(KVT_FOR, lngPotencia) {
  struct Case {
    std::int32_t base;
    std::int16_t exponent;
    double result;
  };
  const Case cases[] = {
      {10, 0, 1.0}, {10, 2, 100.0}, {2, 10, 1024.0}, {10, -1, 0.0}, {-2, 3, -8.0}, {0, 0, 1.0}, {10, 12, 1e12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + "^" + std::to_string(c.exponent));
    EXPECT_EQ(KVT_FOR::lngPotencia(c.base, c.exponent), c.result);
  }
}

// The code "E" gives two decimals and other codes none. The fraction is rounded without its sign,
// which is applied afterwards, so 1234.565 and -1234.565 move equally far from zero.
TEST(KVT_FOR, curCrearCurrency) {
  struct Case {
    const char* sign;
    const char* integer;
    const char* decimals;
    const char* currency;
    rt::Currency result;
    std::vector<Box> boxes;
  };
  // For 999 and "995" the fraction rounds to 1 and is added to the integer part, giving 1000. For
  // "P", "5" rounds up to a whole unit and "49" is lost, which leaves a plain 0 even with a minus.
  const Case cases[] = {
      {"+", "1234", "567", "E", C("1234.57"), {}},
      {"-", "1234", "565", "E", C("-1234.57"), {}},  // half away from zero
      {"+", "999", "995", "E", C("1000"), {}},       // the fraction carries
      {"+", "1234", "5", "P", C("1235"), {}},
      {"-", "0", "5", "P", C("-1"), {}},
      {"-", "0", "49", "P", C("0"), {}},
      {"+", "", "5", "E", C("0.5"), {}},
      {"+", "12", "5", "e", C("13"), {}},  // only "E" has decimals
      // An oversized integer part counts as 0; the rounded fraction remains.
      {"+", "1000000000000000", "5", "E", C("0.5"), {{titleOf("curCrearCurrency"), "Desbordamiento"}}},
      {"-", "1000000000000000", "5", "E", C("-0.5"), {{titleOf("curCrearCurrency"), "Desbordamiento"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sign) + c.integer + "|" + c.decimals + " " + c.currency);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::curCrearCurrency(c.sign, c.integer, c.decimals, c.currency), c.result);
    EXPECT_EQ(shown(sink), expected(c.boxes));
  }
}

// The text is read in either notation and rounded by the currency code. "1.234" is thus 1.23 and
// not 1234, so a grouped whole number needs its decimals to be read as meant.
TEST(KVT_FOR, curBAS_VAL) {
  struct Case {
    const char* text;
    const char* currency;
    rt::Currency result;
  };
  const Case cases[] = {
      {"1.234,567", "E", C("1234.57")},
      {"1,234.567", "E", C("1234.57")},
      {"1234.5", "P", C("1235")},
      {"-0,004", "E", C("0")},
      {"-0,005", "E", C("-0.01")},
      {"abc", "E", C("0")},
      {"1.234", "E", C("1.23")},  // one point is read as the decimal point
      {"", "E", C("0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::curBAS_VAL(c.text, c.currency), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// Decimals are not padded here: 1234.5 stays "1234.5", whereas strCurrencyMEM_BAS writes
// "1234.50". Zero is written as "0", also when it only arises from rounding.
TEST(KVT_FOR, strCurrencyVAL_BAS) {
  struct Case {
    rt::Currency amount;
    const char* currency;
    const char* result;
  };
  const Case cases[] = {
      {C("1234.567"), "E", "1234.57"}, {C("1234.5"), "E", "1234.5"}, {C("0"), "E", "0"},
      {C("1234.5"), "P", "1235"},      {C("-0.004"), "E", "0"},      {C("-12.345"), "E", "-12.35"},
      {C("12.3456"), "P", "12"},       {C("12"), "E", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.toString());
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::strCurrencyVAL_BAS(c.amount, c.currency), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// Zero is judged after rounding, so -0.004 gives an empty text, where strCurrencyMEM_PAN writes
// "0,00" for it. Other amounts are grouped and, with "E", padded to two decimals.
TEST(KVT_FOR, strCurrencyVAL_PAN) {
  struct Case {
    rt::Currency amount;
    const char* currency;
    const char* result;
  };
  // clang-format off
  const Case cases[] = {
      {C("1234.5"), "E", "1.234,50"},      {C("-1234.567"), "E", "-1.234,57"},
      {C("999.995"), "E", "1.000,00"},     {C("0"), "E", ""},
      {C("-0.004"), "E", ""},              {C("0.05"), "E", "0,05"},
      {C("1234567"), "E", "1.234.567,00"}, {C("1234.5"), "P", "1.235"},
      {C("0.4"), "P", ""},                 {C("-999"), "P", "-999"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.toString() + " " + c.currency);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::strCurrencyVAL_PAN(c.amount, c.currency), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// The parts arrive already split and are only laid out: leading zeros go, and decimals are cut or
// padded to the places asked for. A value with nothing but zeros left to show gives an empty text.
TEST(KVT_FOR, StrValorPantalla) {
  struct Case {
    const char* sign;
    const char* integer;
    const char* decimals;
    // Zero or less writes neither a comma nor decimals.
    std::int16_t places;
    bool group;
    const char* result;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {"+", "0012", "5", 2, false, "12,50", {}},
      {"+", "0", "0", 2, true, "", {}},
      {"-", "1234", "5678", 2, true, "-1.234,56", {}},  // cut, not rounded
      {"-", "", "5", 2, false, "-0,50", {}},
      {"x", "12", "", 2, false, "12,00", {}},  // only "-" is a sign
      {"+", "1234", "", 0, true, "1.234", {}},
      {"+", "1234", "", 0, false, "1234", {}},
      {"+", "0", "9", 0, true, "", {}},  // no places: only the integer counts
      {"-", "1234567", "1", -1, true, "-1.234.567", {}},
      // A digit text that is no number counts as zero after its box.
      {"+", "12a", "0", 2, false, "", {{titleOf("StrValorPantalla"), "No coinciden los tipos"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sign) + c.integer + "|" + c.decimals);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(KVT_FOR::StrValorPantalla(c.sign, c.integer, c.decimals, c.places, c.group), c.result);
    EXPECT_EQ(shown(sink), expected(c.boxes));
  }
}

// Characters are counted from the right without a look at what they are, as "abcd" shows. Only
// outer blanks are removed first.
TEST(KVT_FOR, strIncorporarSeparadoresDeMiles) {
  struct Case {
    const char* text;
    const char* separator;
    const char* result;
  };
  const Case cases[] = {
      {"1234567", ".", "1.234.567"}, {"123", ".", "123"}, {"1234", " ", "1 234"},     {"abcd", ".", "a.bcd"},
      {" 1234 ", ".", "1.234"},      {"", ".", ""},       {"123456", ".", "123.456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KVT_FOR::strIncorporarSeparadoresDeMiles(c.text, c.separator), c.result);
  }
}

// The sign and the point are dropped too, so "-1.5" becomes "15". Without a digit the result is
// "0", and leading zeros are kept.
TEST(KVT_FOR, strEliminarCaracteresNoNumericos) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {{"a1b2", "12"}, {"", "0"}, {"-1.5", "15"}, {"xyz", "0"}, {"007", "007"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KVT_FOR::strEliminarCaracteresNoNumericos(c.text), c.result);
  }
}

// One zero is left when there is nothing else, but an empty text stays empty, so the result can
// still be no number.
TEST(KVT_FOR, strEliminarCerosIzquierda) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {{"0012", "12"}, {"000", "0"}, {"0", "0"}, {"", ""}, {"1200", "1200"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KVT_FOR::strEliminarCerosIzquierda(c.text), c.result);
  }
}

// This suits digits after the point, where 0.1200 equals 0.12; on an integer part it would change
// the value, making 12 of 1200.
TEST(KVT_FOR, strEliminarCerosDerecha) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {{"1200", "12"}, {"000", "0"}, {"0", "0"}, {"", ""}, {"0012", "0012"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KVT_FOR::strEliminarCerosDerecha(c.text), c.result);
  }
}

// Only blank text is replaced by "0". Other text is trimmed but not checked, so "abc" comes
// through.
TEST(KVT_FOR, strValorOCero) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {{"  ", "0"}, {"", "0"}, {" 12 ", "12"}, {"abc", "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KVT_FOR::strValorOCero(c.text), c.result);
  }
}
