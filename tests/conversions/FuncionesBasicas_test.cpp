// Reading INI values and converting between the OEM and ANSI code pages.
#include "conversions/FuncionesBasicas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace fb = FuncionesBasicas;

namespace {

// A parameter file in a fresh temporary folder, removed afterwards.
class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.write("PARAM.INI",
                          "[PARAMETROS]\r\n"
                          "QEL=S\r\n"
                          "F_DATOS = /datos/entrada.txt \r\n"
                          "LARGO=" +
                              std::string(300, 'a') +
                              "\r\n"
                              "VACIO=\r\n");
  }

  quarnel::test::TempDir folder_;
  std::string path_;
};

}  // namespace

TEST_F(IniFile, INI_strLeerString) {
  struct Case {
    std::string file;
    const char* section;
    const char* key;
    const char* defaultValue;
    std::string result;
  };
  const Case cases[] = {
      {path_, "PARAMETROS", "QEL", "N", "S"},
      {path_, "parametros", "f_datos", "", "/datos/entrada.txt"},
      {path_, "PARAMETROS", "VACIO", "def", ""},
      // A value longer than the buffer comes back cut.
      {path_, "PARAMETROS", "LARGO", "", std::string(254, 'a')},
      // Whatever is missing, the default comes back exactly as passed.
      {path_, "PARAMETROS", "NO_HAY", " por defecto", " por defecto"},
      {path_, "PARAMETROS", "NO_HAY", "N  ", "N  "},
      {path_, "OTRA", "QEL", "N", "N"},
      {folder_.file("NO_EXISTE.INI"), "PARAMETROS", "QEL", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fb::INI_strLeerString(c.file, c.section, c.key, c.defaultValue), c.result);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

TEST(FuncionesBasicas, strOemToAnsi) {
  struct Case {
    std::string oem;
    std::string ansi;
  };
  const Case cases[] = {
      {"Declaraci\xA2n", "Declaraci\xF3n"},  // ó
      {"Espa\xA4"
       "a",
       "Espa\xF1"
       "a"},                     // ñ
      {"\x90\x82", "\xC9\xE9"},  // É é
      {"ABC 123", "ABC 123"},
      {"", ""},
      {std::string("a\0b", 3), std::string("a\0b", 3)},  // a NUL keeps its place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ansi);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fb::strOemToAnsi(c.oem), c.ansi);
    EXPECT_TRUE(sink.boxes().empty());
  }
}

TEST(FuncionesBasicas, strAnsiToOem) {
  struct Case {
    std::string ansi;
    std::string oem;
  };
  const Case cases[] = {
      {"Declaraci\xF3n", "Declaraci\xA2n"},
      {"Espa\xF1"
       "a",
       "Espa\xA4"
       "a"},
      {"\xC9\xE9", "\x90\x82"},
      {"ABC 123", "ABC 123"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oem);
    quarnel::test::BoxRecorder sink;
    EXPECT_EQ(fb::strAnsiToOem(c.ansi), c.oem);
    EXPECT_TRUE(sink.boxes().empty());
  }
  // Every byte has an image of its own length, so lines keep their layout.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(fb::strAnsiToOem(all).size(), all.size());
  EXPECT_EQ(fb::strOemToAnsi(all).size(), all.size());
}
