/*
 * Calls the text functions of rt on short literals and compares whole results, faults included.
 * The tests share no state. Positions count from 1, and a search that finds nothing gives 0.
 * Leading numbers are checked through a table, so a new input needs only a new row.
 */
#include "runtime/Text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Fault.h"

namespace {

TEST(Text, TrimRemovesSpacesOnly) {
  EXPECT_EQ(rt::Trim("  a b  "), "a b");
  EXPECT_EQ(rt::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(rt::LTrim("  a "), "a ");
  EXPECT_EQ(rt::RTrim("  a "), "  a");
  EXPECT_EQ(rt::TrimBlanks(" \ta b\t "), "a b");
}

TEST(Text, CaseOfWindows1252Letters) {
  EXPECT_EQ(rt::UCase("año cañón ü"), "AÑO CAÑÓN Ü");
  EXPECT_EQ(rt::LCase("ÁÉÍÓÚÑ"), "áéíóúñ");
  EXPECT_TRUE(rt::EqualsNoCase("Tolmería", "TOLMERÍA"));
  // 0xF7 lies among the small letters, whose capitals are 0x20 lower; shifting it as well would
  // give 0xD7, the multiplication sign.
  EXPECT_EQ(rt::UCase("\xF7"), "\xF7");  // division sign has no case
}

TEST(Text, SubstringsAndSearch) {
  EXPECT_EQ(rt::Left("abc", 5), "abc");
  EXPECT_EQ(rt::Right("abc", 2), "bc");
  EXPECT_EQ(rt::Mid("abcdef", 3, 2), "cd");
  // A start past the end gives an empty text, while 0 is no position and faults.
  EXPECT_EQ(rt::Mid("abc", 9), "");
  EXPECT_THROW(rt::Mid("abc", 0), rt::Fault);
  EXPECT_EQ(rt::InStr("a.b.c", "."), 2);
  // The search skips the "." at 2, and its answer still counts from the start of the text.
  EXPECT_EQ(rt::InStr(3, "a.b.c", ".", false), 4);
  EXPECT_EQ(rt::InStr(1, "aXbxc", "x", true), 2);
  EXPECT_EQ(rt::InStrRev("a.b.c", "."), 4);
  EXPECT_EQ(rt::InStr("abc", "z"), 0);
  // The new text holds the old one, so what was inserted must not be searched again.
  EXPECT_EQ(rt::Replace("a-b-c", "-", "--"), "a--b--c");
  EXPECT_EQ(rt::ZeroPad(42, 7), "0000042");
  EXPECT_TRUE(rt::AllDigits("0123"));
  EXPECT_FALSE(rt::AllDigits(""));
  EXPECT_FALSE(rt::AllDigits("12a"));
}

TEST(Text, SplitKeepsEveryPart) {
  using V = std::vector<std::string>;
  EXPECT_EQ(rt::Split("a||b", '|'), (V{"a", "", "b"}));
  EXPECT_EQ(rt::Split("", '|'), (V{""}));
  EXPECT_EQ(rt::Split("a|", '|'), (V{"a", ""}));
  EXPECT_EQ(rt::Split(" a | b ", '|'), (V{" a ", " b "}));
  EXPECT_EQ(rt::Split("a|b|c|d", '|', 2), (V{"a", "b|c|d"}));
}

TEST(Text, TheNumberATextBeginsWith) {
  struct Caso {
    const char* texto;
    bool hay;
    double valor;
    bool cero;
  };
  // clang-format off
  const Caso casos[] = {
      {"",             false, 0,      true},
      {"abc",          false, 0,      true},
      {"12abc",        true,  12,     false},
      {" 1 2\t3\n",    true,  123,    false},  // blanks between digits are passed over
      {"-0.5",         true,  -0.5,   false},
      {"+.25",         true,  0.25,   false},
      {"2,5",          true,  2,      false},  // "," ends the number
      {"1.234",        true,  1.234,  false},
      {"12e2",         true,  1200,   false},
      {"12D-1",        true,  1.2,    false},
      {"12e",          true,  12,     false},  // an exponent needs a digit
      {"0000",         true,  0,      true},
      {"-",            false, 0,      true},
      {".",            false, 0,      true},
  };
  // clang-format on
  for (const Caso& c : casos) {
    const rt::LeadingNumber n = rt::ReadLeadingNumber(c.texto);
    EXPECT_EQ(n.found, c.hay) << c.texto;
    EXPECT_DOUBLE_EQ(n.value(), c.valor) << c.texto;
    // isZero() is true as well when no number was found.
    EXPECT_EQ(n.isZero(), c.cero) << c.texto;
  }
  // The order is the power of ten of the first significant digit: 1234 is 1.234e3, 0.05 is 5e-2.
  EXPECT_EQ(rt::ReadLeadingNumber("1234").order(), 3);
  EXPECT_EQ(rt::ReadLeadingNumber("0.05").order(), -2);
  // Exponents beyond the range of a double give infinity or zero, not a fault.
  EXPECT_TRUE(std::isinf(rt::ReadLeadingNumber("1e999").value()));
  EXPECT_EQ(rt::ReadLeadingNumber("5e-999").value(), 0.0);
}

}  // namespace
