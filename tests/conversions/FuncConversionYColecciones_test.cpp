// The value forms: reading and writing amounts, whole numbers, flags and
// texts, the separators, and the display form of paths.
#include "conversions/FuncConversionYColecciones.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "tests/conversions/BoxExpectations.h"
#include "tests/support/TestSupport.h"

namespace fc = FuncConversionYColecciones;
using conversions_test::Box;
using conversions_test::expected;
using conversions_test::shown;

namespace {

// Amounts in the tables are written with "." as the decimal point, whatever separator the function
// under test reads or writes.
rt::Currency C(const char* text) { return rt::Currency::parse(text); }

// This box has no title, unlike the overflow boxes of the rounding and whole number tests, which
// carry the routine's name.
const Box kTooLarge{"", "Importe demasiado grande"};

}  // namespace

// The second call guards against a separator that is set up by the first call and only right
// afterwards.
TEST(FuncConversionYColecciones, strSeparadorDecimalIsCommaFromTheFirstCall) {
  quarnel::test::BoxRecorder sink;
  EXPECT_EQ(fc::strSeparadorDecimal(), ",");
  EXPECT_EQ(fc::strSeparadorDecimal(), ",");
  EXPECT_TRUE(sink.boxes().empty());
}

TEST(FuncConversionYColecciones, strSeparadorMilesIsPointBesideTheCommaDecimals) {
  quarnel::test::BoxRecorder sink;
  EXPECT_EQ(fc::strSeparadorMiles(), ".");
  EXPECT_TRUE(sink.boxes().empty());
}

// The text is split into a sign, the integer digits and the decimal digits. The sign is "-" or
// empty, so a plus leaves no trace, and a part without digits comes back as "0" and not empty.
TEST(FuncConversionYColecciones, SepararNumeroEnPartes) {
  struct Case {
    const char* text;
    const char* separator;
    // Zero switches the limit off; it does not mean "no decimals".
    std::int16_t maxDecimals;
    const char* sign;
    const char* integer;
    const char* decimals;
  };
  // In "-1.234,5" the minus is taken as the sign, the point is passed over because the separator
  // is a comma, 1234 is collected, and the digit after the comma goes to the decimals.
  const Case cases[] = {
      {"-1.234,5", ",", 4, "-", "1234", "5"}, {"+7", ",", 4, "", "7", "0"},
      {",5", ",", 4, "", "0", "5"},           {"", ",", 4, "", "0", "0"},
      {"  - 5  ", ",", 4, "-", "5", "0"},     {"12-", ",", 4, "", "12", "0"},  // a later sign is skipped
      {"1,2,3", ",", 4, "", "1", "23"},                                        // a second separator changes nothing
      {"1,23456", ",", 0, "", "1", "23456"},                                   // no maximum: nothing cut
      {"1,23459", ",", 2, "", "1", "23"},                                      // cut, not rounded
      {"1.5", ".", 4, "", "1", "5"},          {"1.5", ",", 4, "", "15", "0"},  // "." is grouping here
      {"abc", ",", 4, "", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    // The out texts are overwritten, whatever they held.
    std::string sign = "x", integer = "x", decimals = "x";
    fc::SepararNumeroEnPartes(c.text, c.separator, sign, integer, decimals, c.maxDecimals);
    EXPECT_EQ(sign, c.sign);
    EXPECT_EQ(integer, c.integer);
    EXPECT_EQ(decimals, c.decimals);
    // Unreadable text such as "abc" is no error here: it yields zeros and shows nothing.
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// The three texts are joined into one amount. Faults do not reach the caller: a box is shown and
// the part that failed counts as zero, so the result alone cannot tell a real zero from a failure.
TEST(FuncConversionYColecciones, curFormarCurrency) {
  struct Case {
    const char* sign;
    // Blanks around the parts are ignored, and an empty integer or decimal part counts as zero.
    const char* integer;
    // These are digits after the point, so leading zeros matter: "5" is 0.5, "05" is 0.05 and
    // "0005" is 0.0005.
    const char* decimals;
    rt::Currency result;
    std::vector<Box> boxes;
  };
  // The limit lies at 922337203685477.5807. The integer part 922337203685477 is still accepted on
  // its own, "5807" reaches the limit exactly, and "9" (0.9) goes past it, so there the sum fails
  // and not a part.
  const Case cases[] = {
      {"", "12", "5", C("12.5"), {}},
      {"-", "12", "05", C("-12.05"), {}},
      {" - ", " 3 ", " 0005 ", C("-3.0005"), {}},
      {"", "", "", C("0"), {}},
      {"-", "", "5", C("-0.5"), {}},
      {"", "922337203685477", "5807", rt::Currency::max(), {}},
      // An oversized integer part counts as 0: the signed fraction is left.
      {"", "1000000000000000", "5", C("0.5"), {kTooLarge}},
      {"-", "1000000000000000", "5", C("-0.5"), {kTooLarge}},
      // An oversized sum gives 0.
      {"", "922337203685477", "9", C("0"), {kTooLarge}},
      // Other faults are shown under the routine's title; the rest goes on.
      {"", "12", "ab", C("12"), {{"Formar Currency", "No coinciden los tipos"}}},
      {"-", "1x", "5", C("-0.5"), {{"Formar Currency", "No coinciden los tipos"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sign) + "|" + c.integer + "|" + c.decimals);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::curFormarCurrency(c.sign, c.integer, c.decimals), c.result);
    // The helper also checks that each box has the information icon. The lists are compared in
    // order and length, so an empty one demands that no box was shown.
    EXPECT_EQ(shown(sink), expected(c.boxes));
  }
}

// Halves are rounded away from zero, on both sides: 2.5 gives 3 and -2.5 gives -3. The whole
// number readers further down send ties to the even number instead, so the two rules must not be
// mixed up.
TEST(FuncConversionYColecciones, curRedondear) {
  struct Case {
    rt::Currency amount;
    std::int16_t decimals;
    rt::Currency result;
    bool overflowBox;
  };
  // With 1.9999 to two places the first dropped digit is 9, so 0.01 is added to 1.99 and the carry
  // runs into the integer part, giving 2. With 2.4999 to none that digit is 4, so the nines behind
  // it do not lift the result.
  const Case cases[] = {
      {C("1.9999"), 2, C("2"), false},
      {C("2.5"), 0, C("3"), false},
      {C("-2.5"), 0, C("-3"), false},
      {C("2.345"), 2, C("2.35"), false},
      {C("-2.345"), 2, C("-2.35"), false},
      {C("0.5"), 0, C("1"), false},
      {C("-0.5"), 0, C("-1"), false},
      {C("2.4999"), 0, C("2"), false},  // only the first dropped digit counts
      {C("1.2344"), 3, C("1.234"), false},
      {C("1.2345"), 3, C("1.235"), false},
      {C("0.0004"), 3, C("0"), false},
      {C("1.2345"), 7, C("1.2345"), false},  // above 4 acts as 4
      {C("1.5"), -1, C("2"), false},         // below 0 acts as 0
      {C("0"), 2, C("0"), false},
      {rt::Currency::max(), 4, rt::Currency::max(), false},
      {rt::Currency::max(), 2, C("922337203685477.58"), false},
      // The increment would carry beyond the range.
      {rt::Currency::max(), 0, C("0"), true},
      {rt::Currency::min(), 4, rt::Currency::min(), false},
      {rt::Currency::min(), 2, C("-922337203685477.58"), false},
      {rt::Currency::min(), 0, C("0"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.toString() + " to " + std::to_string(c.decimals));
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::curRedondear(c.amount, c.decimals), c.result);
    std::vector<Box> boxes;
    // On overflow the routine returns 0 and reports it itself. The largest amount to no places
    // would need 922337203685478, which is past the limit; to two places the dropped digit is 0
    // and nothing is added.
    if (c.overflowBox) boxes.push_back({"Redondear", "Desbordamiento"});
    EXPECT_EQ(shown(sink), expected(boxes));
  }
}

// Groups of three are counted from the right, after the outer blanks are dropped. Lengths that are
// a multiple of three, such as "123" and "123456", make sure that no point is put in front of the
// first digit.
TEST(FuncConversionYColecciones, strPonerSeparadoresMiles) {
  struct Case {
    const char* digits;
    const char* result;
  };
  const Case cases[] = {
      {"1234567", "1.234.567"}, {"123", "123"}, {"1234", "1.234"}, {"123456", "123.456"},
      {" 123456 ", "123.456"},  {"0", "0"},     {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::strPonerSeparadoresMiles(c.digits), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// In this form the last point is the decimal separator, and a comma takes that role only when
// there is no point. The amount is then rounded to the places asked for, with the limits of 0 and
// 4 that curRedondear applies.
TEST(FuncConversionYColecciones, curBAS_MEM) {
  struct Case {
    const char* text;
    std::int16_t decimals;
    rt::Currency result;
    std::vector<Box> boxes;
  };
  // At most four decimals are read, and rounding works on those: "12.345" keeps all three and
  // becomes 12.35, and "-0.005" becomes -0.01, away from zero.
  const Case cases[] = {
      {"1234.56", 2, C("1234.56"), {}},
      {"1.234.56", 2, C("1234.56"), {}},  // earlier points are grouping
      {"1,5", 2, C("1.5"), {}},           // without a point a comma is the separator
      {"-0.005", 2, C("-0.01"), {}},
      {"   ", 2, C("0"), {}},
      {"", 2, C("0"), {}},
      {"0.00005", 4, C("0"), {}},  // the fifth decimal is cut before rounding
      {"12.345", 2, C("12.35"), {}},
      {"  -12 ", 0, C("-12"), {}},
      {"1234.5", 7, C("1234.5"), {}},
      {"2.5", -1, C("3"), {}},
      {"abc", 2, C("0"), {}},
      {"1000000000000000", 2, C("0"), {kTooLarge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::curBAS_MEM(c.text, c.decimals), c.result);
    // Text without digits gives 0 silently, whereas an integer part that is too large gives 0 with
    // a box.
    EXPECT_EQ(shown(sink), expected(c.boxes));
  }
}

// In the display form the comma is the decimal separator and points are dropped. "1234.56" is
// therefore 123456 here but 1234.56 in curBAS_MEM, so a text must go to the reader of its own
// form.
TEST(FuncConversionYColecciones, curPAN_MEM) {
  struct Case {
    const char* text;
    std::int16_t decimals;
    rt::Currency result;
    std::vector<Box> boxes;
  };
  // In "1,2,3" the first comma starts the decimals and the second is skipped, leaving 1.23. In
  // "922337203685477,9" each part is acceptable but the sum passes the largest amount, so the
  // result is 0 with a box.
  const Case cases[] = {
      {"1.234,567", 2, C("1234.57"), {}},
      {"1,2,3", 2, C("1.23"), {}},
      {"12-", 2, C("12"), {}},
      {"abc", 2, C("0"), {}},
      {"-0,5", 0, C("-1"), {}},
      {"+7", 2, C("7"), {}},
      {"", 2, C("0"), {}},
      {"1234.56", 2, C("123456"), {}},  // a point is grouping in display text
      {" -1.234,5678 ", 4, C("-1234.5678"), {}},
      {"922337203685477,9", 2, C("0"), {kTooLarge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::curPAN_MEM(c.text, c.decimals), c.result);
    EXPECT_EQ(shown(sink), expected(c.boxes));
  }
}

// The longest number at the start of the text is read, with blanks, tabs and line breaks skipped,
// and then rounded to 32 bits. Unlike curPAN_MEM it takes the point as decimal separator and stops
// at a comma: "1.234" is 1 here and would be 1234 there.
TEST(FuncConversionYColecciones, lngPAN_MEM) {
  struct Case {
    const char* text;
    std::int32_t result;
    bool overflowBox;
  };
  // An exponent may be written with E or D, in either case, and one without digits is ignored.
  // "12e-1" is 1.2 and rounds to 1. The range is tested after rounding: -2147483648.5 goes to the
  // even -2147483648 and fits, while 2147483647.5 goes to 2147483648 and does not.
  const Case cases[] = {
      {"42", 42, false},
      {"1 000", 1000, false},  // blanks anywhere are skipped
      {"\t-\n7", -7, false},
      {"12abc", 12, false},
      {"", 0, false},
      {"abc", 0, false},
      {"-", 0, false},
      {"+5", 5, false},
      {"2.5", 2, false},  // ties go to the even number
      {"3.5", 4, false},
      {"-2.5", -2, false},
      {".51", 1, false},
      {"2,5", 2, false},    // a comma ends the number
      {"1.234", 1, false},  // a point is a decimal point
      {"1e3", 1000, false},
      {"5 e 2", 500, false},
      {"1D2", 100, false},
      {"12e-1", 1, false},
      {"1E", 1, false},
      {"1e-400", 0, false},
      {"2147483647", 2147483647, false},
      {"-2147483648", INT32_MIN, false},
      {"-2147483648.5", INT32_MIN, false},
      {"3000000000", 0, true},
      {"2147483648", 0, true},
      {"2147483647.5", 0, true},
      {"1e400", 0, true},
      {"99999999999999999999999999999", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::lngPAN_MEM(c.text), c.result);
    std::vector<Box> boxes;
    // A zero result is also what an empty text gives, so the box is the only sign of an overflow.
    if (c.overflowBox) boxes.push_back({"PAN->MEM (long)", "Desbordamiento"});
    EXPECT_EQ(shown(sink), expected(boxes));
  }
}

// The overflow box carries the title of the display reader, not one of its own. Leading zeros do
// not change the base: "0042" is 42.
TEST(FuncConversionYColecciones, lngFIC_MEMReadsAsTheDisplayFormDoes) {
  struct Case {
    const char* text;
    std::int32_t result;
    bool overflowBox;
  };
  const Case cases[] = {
      {" 0042 ", 42, false},
      {"7,9", 7, false},
      {"", 0, false},
      {"3000000000", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::lngFIC_MEM(c.text), c.result);
    std::vector<Box> boxes;
    if (c.overflowBox) boxes.push_back({"PAN->MEM (long)", "Desbordamiento"});
    EXPECT_EQ(shown(sink), expected(boxes));
  }
}

// The steps run in a fixed order: the test for zero, the rounding, then the writing with padded
// decimals and optional grouping. Rounding first would turn 0.004 into an empty text instead of
// "0,00".
TEST(FuncConversionYColecciones, strCurrencyMEM_PAN) {
  struct Case {
    rt::Currency amount;
    bool group;
    std::int16_t decimals;
    // This matters only for an amount that is exactly zero: it is written as "0,00" when set and
    // as an empty text otherwise.
    bool showZero;
    const char* result;
    std::vector<Box> boxes;
  };
  // 999.995 becomes 1000.00 before the points are placed, hence "1.000,00". Places outside 0 to 4
  // are brought to the nearer limit: 9 writes four decimals, and -3 writes none, so 12.5 becomes
  // "13".
  const Case cases[] = {
      {C("1234567.891"), true, 2, false, "1.234.567,89", {}},
      {C("1234567.891"), false, 2, false, "1234567,89", {}},
      {C("1000"), true, 0, false, "1.000", {}},
      {C("123"), true, 2, false, "123,00", {}},
      {C("0"), true, 2, false, "", {}},
      {C("0"), true, 2, true, "0,00", {}},
      {C("0"), false, 0, true, "0", {}},
      // Zero is judged before rounding, and a rounded zero has no sign.
      {C("0.004"), true, 2, false, "0,00", {}},
      {C("-0.004"), true, 2, false, "0,00", {}},
      {C("-0.4"), true, 0, false, "0", {}},
      {C("-0.005"), true, 2, false, "-0,01", {}},
      {C("999.995"), true, 2, false, "1.000,00", {}},
      {C("-1234.5"), true, 4, false, "-1.234,5000", {}},
      {C("12.3456"), false, 9, false, "12,3456", {}},
      {C("12.5"), false, -3, false, "13", {}},
      {C("0.0001"), false, 4, false, "0,0001", {}},
      {rt::Currency::min(), true, 4, false, "-922.337.203.685.477,5808", {}},
      // A rounding beyond the range gives zero, which is then written.
      {rt::Currency::max(), true, 0, false, "0", {{"Redondear", "Desbordamiento"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.toString());
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::strCurrencyMEM_PAN(c.amount, c.group, c.decimals, c.showZero), c.result);
    EXPECT_EQ(shown(sink), expected(c.boxes));
  }
}

namespace {

// The exchange form and the file form of an amount are one text.
struct ExchangeCase {
  rt::Currency amount;
  std::int16_t decimals;
  const char* result;
};
// Two tests run over this table, so a change to only one of the two functions fails. Exactly zero
// gives an empty text, while -0.004 is rounded to zero and written as "0.00" without its sign.
// Decimals are padded: 1234.5 to two places is "1234.50".
const ExchangeCase kExchangeCases[] = {
    {C("1234.5"), 2, "1234.50"},
    {C("-7"), 0, "-7"},
    {C("0"), 2, ""},
    {C("1234567.891"), 2, "1234567.89"},  // never grouped
    {C("-0.004"), 2, "0.00"},
    {C("0.5"), 0, "1"},
    {C("-12.34567"), 4, "-12.3457"},
};

}  // namespace

TEST(FuncConversionYColecciones, strCurrencyMEM_BAS) {
  for (const ExchangeCase& c : kExchangeCases) {
    SCOPED_TRACE(c.amount.toString());
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::strCurrencyMEM_BAS(c.amount, c.decimals), c.result);
    // No row of the table overflows, so no box may appear.
    EXPECT_TRUE(sink.boxes().empty());
  }
}

TEST(FuncConversionYColecciones, strCurrencyMEM_FIC) {
  for (const ExchangeCase& c : kExchangeCases) {
    SCOPED_TRACE(c.amount.toString());
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::strCurrencyMEM_FIC(c.amount, c.decimals), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// The whole text has to be a single S or X, in either case, once outer spaces are gone. Everything
// else is false, without a fault, so a misspelt flag reads the same as "N".
TEST(FuncConversionYColecciones, booFIC_MEM) {
  struct Case {
    const char* text;
    bool result;
  };
  const Case cases[] = {
      {"S", true}, {"s", true},   {" X ", true}, {"x", true},    {"SI", false},  {"N", false},
      {"", false}, {"  ", false}, {"Y", false},  {"S X", false}, {"\tS", false},  // only spaces are trimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fc::booFIC_MEM(c.text), c.result);
  }
}

// Only spaces at the ends are removed; tabs and inner blanks stay. The bytes are ANSI, with \xF1
// as one character, and its literal is split because a following "a" would be read as another hex
// digit.
TEST(FuncConversionYColecciones, strFIC_MEM) {
  struct Case {
    const char* text;
    const char* result;
  };
  // clang-format off
  const Case cases[] = {
      {"  ab c  ", "ab c"}, {"", ""}, {"   ", ""}, {"\tx\t", "\tx\t"}, {"Espa\xF1" "a ", "Espa\xF1" "a"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fc::strFIC_MEM(c.text), c.result);
  }
}

// The result has no mark of where the point was: "1234.50" becomes "123450", but "12" stays "12".
// The reader of the result has to know the number of decimals.
TEST(FuncConversionYColecciones, strQuitarPuntoDecimal) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"1234.50", "123450"}, {"-0.50", "-050"}, {"", ""}, {"12", "12"},  // nothing to remove
      {"1.2.3", "12.3"},                                                 // only the first point goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fc::strQuitarPuntoDecimal(c.text), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

// The fallbacks come in order: the whole path, the root with "..." and the end of the path, the
// file name alone, and finally a row of "#" as long as the maximum. The whole path is kept only
// when it is shorter than the maximum.
TEST(FuncConversionYColecciones, strAbreviarRuta) {
  struct Case {
    const char* path;
    std::int32_t maximum;
    const char* result;
  };
  // The first path has 18 characters. At 18 the root and marker take 6, leaving 12 for
  // "OS\\ENVIO.XML"; at 15 exactly the 9 of the name remain; at 14 the marker no longer fits, and
  // at 8 neither does the name.
  const Case cases[] = {
      {"C:\\DATOS\\ENVIO.XML", 30, "C:\\DATOS\\ENVIO.XML"},
      {"C:\\DATOS\\ENVIO.XML", 19, "C:\\DATOS\\ENVIO.XML"},
      // As long as the maximum: shortened, the cut falling inside a part.
      {"C:\\DATOS\\ENVIO.XML", 18, "C:\\...OS\\ENVIO.XML"},
      {"C:\\DATOS\\ENVIO.XML", 15, "C:\\...ENVIO.XML"},
      {"C:\\DATOS\\ENVIO.XML", 14, "ENVIO.XML"},
      {"C:\\DATOS\\ENVIO.XML", 9, "ENVIO.XML"},
      {"C:\\DATOS\\ENVIO.XML", 8, "########"},
      {"ENVIO.XML", 9, "ENVIO.XML"},
      {"ENVIO.XML", 20, "ENVIO.XML"},
      {"ENVIO.XML", 3, "###"},
      // Forward slashes separate too, and the marker keeps the path's own.
      {"/home/qel/salida/ENVIO.XML", 20, "/...salida/ENVIO.XML"},
      {"/home/qel/salida/ENVIO.XML", 13, "/...ENVIO.XML"},
      {"C:\\DATOS/ENVIO.XML", 18, "C:\\...OS/ENVIO.XML"},
      {"C:\\DATOS\\", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " max " + std::to_string(c.maximum));
    const std::string result = fc::strAbreviarRuta(c.path, c.maximum);
    EXPECT_EQ(result, c.result);
    // The cast is right only for maximums of zero or more, as in this table; a negative one would
    // become a huge limit.
    EXPECT_LE(result.size(), static_cast<std::size_t>(c.maximum));
  }
}

// This fault is passed on and no box is shown, unlike in the amount routines, so callers must
// handle an empty path themselves.
TEST(FuncConversionYColecciones, strAbreviarRutaLeavesTheEmptyPathFaultToTheCaller) {
  quarnel::test::BoxRecorder sink;
  try {
    fc::strAbreviarRuta("", 20);
    // FAIL records the failure and returns from the test; it does not throw a Fault, so the
    // handler below cannot swallow it.
    FAIL() << "an empty path must fault";
  } catch (const rt::Fault& fault) {
    EXPECT_EQ(fault.number(), rt::kSubscriptRange);
  }
  EXPECT_TRUE(sink.boxes().empty());
}
