#include "runtime/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteKeepsItsPlaceAndTheLength) {
  std::string all;
  // The loop starts at byte 0, so the length checks also prove that a NUL does not end the text.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string ansi = rt::OemToAnsi(all);
  const std::string oem = rt::AnsiToOem(all);
  ASSERT_EQ(ansi.size(), 256u);
  ASSERT_EQ(oem.size(), 256u);
  for (int b = 0; b < 128; ++b) {
    EXPECT_EQ(static_cast<unsigned char>(ansi[b]), b);
    EXPECT_EQ(static_cast<unsigned char>(oem[b]), b);
  }
}

TEST(CodePage, SpanishLettersMapBothWays) {
  struct Case {
    unsigned char oem, ansi;
    const char* letter;
  };
  const Case cases[] = {
      {0xA4, 0xF1, "ñ"}, {0xA5, 0xD1, "Ñ"}, {0xA0, 0xE1, "á"}, {0x82, 0xE9, "é"}, {0xA1, 0xED, "í"},
      {0xA2, 0xF3, "ó"}, {0xA3, 0xFA, "ú"}, {0x81, 0xFC, "ü"}, {0xB5, 0xC1, "Á"}, {0x90, 0xC9, "É"},
      {0xD6, 0xCD, "Í"}, {0xE0, 0xD3, "Ó"}, {0xE9, 0xDA, "Ú"}, {0x9A, 0xDC, "Ü"}, {0xA8, 0xBF, "¿"},
      {0xAD, 0xA1, "¡"}, {0xA6, 0xAA, "ª"}, {0xA7, 0xBA, "º"}, {0x80, 0xC7, "Ç"}, {0x87, 0xE7, "ç"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::OemToAnsiByte(c.oem), c.ansi) << c.letter;
    EXPECT_EQ(rt::AnsiToOemByte(c.ansi), c.oem) << c.letter;
  }
  EXPECT_EQ(rt::OemToAnsi("ESPA\xA5"
                          "A"),
            "ESPA\xD1"
            "A");
}

TEST(CodePage, BytesWithoutCounterpartBecomeQuestionMarks) {
  EXPECT_EQ(rt::OemToAnsiByte(0xC4), '?');  // box drawing
  EXPECT_EQ(rt::AnsiToOemByte(0x80), '?');  // euro sign
}

TEST(CodePage, Utf8RoundTrip) {
  const std::string ansi = "Declaraci\xF3n \x80 \xD1";
  EXPECT_EQ(rt::AnsiToUtf8(ansi), std::string(reinterpret_cast<const char*>(u8"Declaración € Ñ")));
  EXPECT_EQ(rt::Utf8ToAnsi(rt::AnsiToUtf8(ansi)), ansi);
  EXPECT_EQ(rt::Utf8ToAnsi("\xE2\x82"), "??");  // a cut sequence: one "?" a byte
}

TEST(CodePage, SourceLiteralsAreStoredInWindows1252) {
  const std::string literal = "ó";
  ASSERT_EQ(literal.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(literal[0]), 0xF3);
}

}  // namespace

namespace {

// Names the system gives are UTF-8; inside they must become Windows-1252
// exactly, or not at all (never a "?" in a path).
TEST(CodePage, Utf8ToAnsiExactTakesOnlyWhatWindows1252Holds) {
  struct Caso {
    const char* utf8;
    bool convertible;
    const char* ansi;
  };
  // clang-format off
  const Caso casos[] = {
      {"",                        true,  ""},
      {"/tmp/datos",              true,  "/tmp/datos"},
      {"/tmp/env\xC3\xADo",       true,  "/tmp/env\xEDo"},  // í
      {"\xE2\x82\xAC \xC5\xA0",   true,  "\x80 \x8A"},      // the euro sign, Š: bytes 0x80-0x9F
      {"/tmp/\xE6\x97\xA5",       false, nullptr},          // a character Windows-1252 lacks
      {"/tmp/env\xEDo",           false, nullptr},          // not UTF-8 at all
      {"/tmp/\xC3",               false, nullptr},          // a sequence cut short
      {"/tmp/\xC0\xAF",           false, nullptr},          // an overlong "/"
      {"/tmp/\xED\xA0\x80",       false, nullptr},          // a surrogate
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.utf8);
    std::string ansi = "antes";
    EXPECT_EQ(rt::Utf8ToAnsiExact(caso.utf8, ansi), caso.convertible);
    EXPECT_EQ(ansi, caso.convertible ? caso.ansi : "antes");
    if (caso.convertible) {
      EXPECT_EQ(rt::AnsiToUtf8(ansi), caso.utf8);
    }
  }
}

// The two faults of a host path that the parameter validation refuses: a
// file saved as UTF-8, and a byte Windows-1252 leaves undefined.
TEST(CodePage, TellsUtf8TextAndUndefinedBytes) {
  EXPECT_FALSE(rt::LooksLikeUtf8("C:/datos/DATOS.TXT"));  // ASCII is both
  EXPECT_FALSE(rt::LooksLikeUtf8("env\xEDo/DATOS.TXT"));  // Windows-1252
  EXPECT_TRUE(rt::LooksLikeUtf8("env\xC3\xADo/DATOS.TXT"));
  EXPECT_FALSE(rt::LooksLikeUtf8("env\xC3\xADo/a\xF1o"));  // one byte beyond ASCII is no UTF-8
  EXPECT_EQ(rt::FindUndefinedAnsiByte("sin nada \x80\x8E\x9F"), std::string::npos);
  for (const char* texto : {"x\x81", "x\x8D", "x\x8F", "x\x90", "x\x9D"}) {
    EXPECT_EQ(rt::FindUndefinedAnsiByte(texto), 1u) << texto;
  }
}

}  // namespace
