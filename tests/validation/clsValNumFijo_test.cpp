#include "validation/clsValNumFijo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

std::string tipo(const clsValNumFijo& v) { return v.strTipo().toString(); }

}  // namespace

TEST(clsValNumFijo, AnalizaYValidaLaLetraDeControl) {
  struct Caso {
    std::string entrada, valor;
    bool fmt, val;
    int error;
    std::string letra, tipo;
  };
  const std::vector<Caso> casos = {
      {"1234567E", "1234567E", true, true, 0, "E", ""},  // a = 21, b = 20, n = 2120
      {"A1234567E", "A1234567E", true, true, 0, "E", "A"},   {" a1234567e ", "A1234567E", true, true, 0, "E", "A"},
      {"1000000K", "1000000K", true, true, 0, "K", ""},  // n = 608
      {"0000000C", "0000000C", true, true, 0, "C", ""},  // n = 508
      {"12345678", "12345678", true, false, 0, "E", ""},     {"123456789", "123456789", false, false, 1, "", ""},
      {"A12345678E", "A12345678E", false, false, 1, "", ""}, {"A123456E", "A123456E", false, false, 2, "", ""},
      {"1234567", "1234567", false, false, 2, "", ""},       {"AX234567E", "AX234567E", false, false, 5, "", ""},
      {"A123456XE", "A123456XE", false, false, 5, "", ""},
  };
  quarnel::test::BoxRecorder cajas;
  for (const Caso& c : casos) {
    clsValNumFijo v;
    v.strValor(c.entrada);
    EXPECT_EQ(v.strValor(), c.valor) << c.entrada;
    EXPECT_EQ(v.booFmtCorrecto(), c.fmt) << c.entrada;
    EXPECT_EQ(v.booValCorrecto(), c.val) << c.entrada;
    EXPECT_EQ(v.intError(), c.error) << c.entrada;
    EXPECT_EQ(v.strLetraControl(), c.letra) << c.entrada;
    EXPECT_EQ(tipo(v), c.tipo) << c.entrada;
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST(clsValNumFijo, AutoFormatoRellenaConCeros) {
  struct Caso {
    std::string entrada, valor;
    bool val;
    int error;
  };
  const std::vector<Caso> casos = {
      {"123E", "0000123E", false, 0},    {"A123E", "A0000123E", false, 0}, {"1234", "0001234", false, 2},
      {"A-12E", "A0000-12E", false, 5},   // zeros after the letter, even before a sign
      {"1234567E", "1234567E", true, 0},  // eight characters stay as they are
  };
  for (const Caso& c : casos) {
    clsValNumFijo v;
    v.booAutoFormato(true);
    EXPECT_TRUE(v.booAutoFormato());
    v.strValor(c.entrada);
    EXPECT_EQ(v.strValor(), c.valor) << c.entrada;
    EXPECT_EQ(v.booValCorrecto(), c.val) << c.entrada;
    EXPECT_EQ(v.intError(), c.error) << c.entrada;
  }
  // A filled value is checked like any other: 0000123 gives letter ...
  clsValNumFijo v;
  v.strValor("0000123E");
  const std::string letra = v.strLetraControl();
  ASSERT_EQ(letra.size(), 1u);
  clsValNumFijo relleno;
  relleno.booAutoFormato(true);
  relleno.strValor("123" + letra);
  EXPECT_EQ(relleno.strValor(), "0000123" + letra);
  EXPECT_TRUE(relleno.booValCorrecto());
}

TEST(clsValNumFijo, VaciarConservaElTipoYElMismoValorNoCambiaNada) {
  clsValNumFijo v;
  v.strValor("A1234567E");
  ASSERT_TRUE(v.booValCorrecto());
  v.strValor("");
  EXPECT_FALSE(v.booValCorrecto());
  EXPECT_FALSE(v.booFmtCorrecto());
  EXPECT_EQ(v.strLetraControl(), "");
  EXPECT_EQ(v.strValor(), "");
  EXPECT_EQ(v.intError(), 0);
  EXPECT_EQ(tipo(v), "A");

  // A new value replaces the type letter.
  v.strValor("1234567E");
  EXPECT_EQ(tipo(v), "");

  // The same value again is not analysed again.
  v.strValor(" 1234567e");
  EXPECT_TRUE(v.booValCorrecto());

  // The setting acts on the next submission, not on the value held.
  v.strValor("123E");
  ASSERT_EQ(v.intError(), 2);
  v.booAutoFormato(true);
  EXPECT_EQ(v.strValor(), "123E");
  EXPECT_EQ(v.intError(), 2);
  // Must not pass for a repeat of the held "123E", since padding now gives a different value.
  v.strValor("123E");
  EXPECT_EQ(v.strValor(), "0000123E");
  EXPECT_EQ(v.intError(), 0);
}
