#include "validation/clsValNumero.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/MessageBox.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"
#include "tests/support/TestSupport.h"

namespace {

// The analysis of one well-formed number.
struct Partes {
  bool tieneSigno;
  std::string signo;
  bool negativo;
  // Counts only the zeros that are dropped. The last digit stays even if it is a zero, so "000"
  // has 2 here and "0" as its integer part.
  int ceros;
  std::string entero;
  int numEnteros;
  bool esDecimal;
  // A well-formed number without a separator reports a single space here, whereas an empty or
  // refused value reports an empty string.
  std::string separador;
  std::string decimal;
  int numDecimales;
  // Carries no sign: "-0012.50" gives 12 here, and only dblNumerico is negative.
  double dblEntero;
  // The decimals read as a whole number, so "05" gives 5. numDecimales supplies the lost scale: 1
  // + 5 / 10^2 = 1.05.
  double dblDecimal;
  double dblNumerico;
  bool esCero;
};

// A number without a sign counts as positive, so the positive flag is expected to be the exact
// opposite of the negative one.
void esperarPartes(const clsValNumero& n, const Partes& p, const std::string& caso) {
  EXPECT_TRUE(n.booFmt_Correcto()) << caso;
  EXPECT_TRUE(n.booVal_Correcto()) << caso;
  EXPECT_EQ(n.intError(), 0) << caso;
  EXPECT_EQ(n.booTiene_Signo(), p.tieneSigno) << caso;
  EXPECT_EQ(n.strSigno(), p.signo) << caso;
  EXPECT_EQ(n.booNegativo(), p.negativo) << caso;
  EXPECT_EQ(n.booPositivo(), !p.negativo) << caso;
  EXPECT_EQ(n.intNum_Ceros_Izquierda(), p.ceros) << caso;
  EXPECT_EQ(n.strValor_Entero(), p.entero) << caso;
  EXPECT_EQ(n.intNum_Enteros(), p.numEnteros) << caso;
  EXPECT_EQ(n.booEs_Decimal(), p.esDecimal) << caso;
  EXPECT_EQ(n.strSeparador_Decimal(), p.separador) << caso;
  EXPECT_EQ(n.strValor_Decimal(), p.decimal) << caso;
  EXPECT_EQ(n.intNum_Decimales(), p.numDecimales) << caso;
  EXPECT_DOUBLE_EQ(n.dblValor_Entero(), p.dblEntero) << caso;
  EXPECT_DOUBLE_EQ(n.dblValor_Decimal(), p.dblDecimal) << caso;
  EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), p.dblNumerico) << caso;
  EXPECT_EQ(n.booEs_Cero(), p.esCero) << caso;
}

// Both sign flags must be false here, unlike in a well-formed number where one of them holds. The
// error code is left to the caller, because this state follows an empty value (0) as well as a
// refused one (1, 2, 3 or 100).
void esperarVacio(const clsValNumero& n, const std::string& caso) {
  EXPECT_FALSE(n.booFmt_Correcto()) << caso;
  EXPECT_FALSE(n.booVal_Correcto()) << caso;
  EXPECT_FALSE(n.booTiene_Signo()) << caso;
  EXPECT_EQ(n.strSigno(), "") << caso;
  EXPECT_FALSE(n.booNegativo()) << caso;
  EXPECT_FALSE(n.booPositivo()) << caso;
  EXPECT_EQ(n.intNum_Ceros_Izquierda(), 0) << caso;
  EXPECT_EQ(n.strValor_Entero(), "") << caso;
  EXPECT_EQ(n.intNum_Enteros(), 0) << caso;
  EXPECT_FALSE(n.booEs_Decimal()) << caso;
  EXPECT_EQ(n.strSeparador_Decimal(), "") << caso;
  EXPECT_EQ(n.strValor_Decimal(), "") << caso;
  EXPECT_EQ(n.intNum_Decimales(), 0) << caso;
  EXPECT_EQ(n.dblValor_Entero(), 0) << caso;
  EXPECT_EQ(n.dblValor_Decimal(), 0) << caso;
  EXPECT_EQ(n.dblValor_Numerico(), 0) << caso;
  EXPECT_FALSE(n.booEs_Cero()) << caso;
  EXPECT_EQ(n.strEntero_con_miles(), "") << caso;
}

}  // namespace

TEST(clsValNumero, DescomponeLosNumerosBienFormados) {
  struct Caso {
    std::string entrada;
    Partes partes;
  };
  // The integer digits may be missing once a sign is present: "-" alone is a well-formed zero, and
  // "+,5" is 0.5. A leading space is taken as a sign too, so the text is not trimmed and " 12"
  // comes back unchanged.
  const std::vector<Caso> casos = {
      {"1234,56", {false, "", false, 0, "1234", 4, true, ",", "56", 2, 1234, 56, 1234.56, false}},
      {"-0012.50", {true, "-", true, 2, "12", 2, true, ".", "50", 2, 12, 50, -12.5, false}},
      {"000", {false, "", false, 2, "0", 1, false, " ", "", 0, 0, 0, 0, true}},
      {"-", {true, "-", true, 0, "", 0, false, " ", "", 0, 0, 0, 0, true}},
      {"+,5", {true, "+", false, 0, "", 0, true, ",", "5", 1, 0, 5, 0.5, false}},
      {"5,", {false, "", false, 0, "5", 1, true, ",", "", 0, 5, 0, 5, false}},
      {" 12", {true, " ", false, 0, "12", 2, false, " ", "", 0, 12, 0, 12, false}},
      {"1,05", {false, "", false, 0, "1", 1, true, ",", "05", 2, 1, 5, 1.05, false}},
      {"100200", {false, "", false, 0, "100200", 6, false, " ", "", 0, 100200, 0, 100200, false}},
      {"0,000", {false, "", false, 0, "0", 1, true, ",", "000", 3, 0, 0, 0, true}},
      {"-00,00", {true, "-", true, 1, "0", 1, true, ",", "00", 2, 0, 0, 0, true}},
  };
  quarnel::test::BoxRecorder cajas;
  for (const Caso& c : casos) {
    clsValNumero n;
    n.strValor(c.entrada);
    EXPECT_EQ(n.strValor(), c.entrada);
    esperarPartes(n, c.partes, "'" + c.entrada + "'");
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST(clsValNumero, CodigosDeFormato) {
  struct Caso {
    std::string separadores, entrada;
    int error;
  };
  const std::vector<Caso> casos = {
      {".,", ",5", 1},   {".,", "a1", 1},  {".,", "12 ", 2}, {".,", "1x5", 2}, {".,", "1.234,5", 3},
      {".,", "1,2a", 3}, {".,", "--1", 2}, {",", "1.5", 2},  {"", "12 ", 0},  // any non-digit may be the separator
  };
  for (const Caso& c : casos) {
    clsValNumero n;
    n.strSeparadores_Decimales_Validos(c.separadores);
    n.strValor(c.entrada);
    EXPECT_EQ(n.intError(), c.error) << "'" << c.entrada << "' with '" << c.separadores << "'";
    EXPECT_EQ(n.booFmt_Correcto(), c.error == 0) << "'" << c.entrada << "'";
    EXPECT_EQ(n.strValor(), c.entrada);
    if (c.error != 0) esperarVacio(n, "'" + c.entrada + "'");
  }
}

TEST(clsValNumero, LosSeparadoresValidosReanalizanElValor) {
  clsValNumero n;
  EXPECT_EQ(n.strSeparadores_Decimales_Validos(), ".,");
  n.strValor("1.5");
  ASSERT_TRUE(n.booVal_Correcto());
  // The held "1.5" is judged again at once, without a new submission, and its point is no longer
  // in the list.
  n.strSeparadores_Decimales_Validos(",");
  EXPECT_EQ(n.intError(), 2);
  EXPECT_FALSE(n.booFmt_Correcto());
  EXPECT_EQ(n.strSeparadores_Decimales_Validos(), ",");

  n.strSeparadores_Decimales_Validos("");
  EXPECT_TRUE(n.booVal_Correcto());
  EXPECT_EQ(n.strSeparador_Decimal(), ".");

  n.strValor("12x5");
  EXPECT_TRUE(n.booVal_Correcto());
  EXPECT_EQ(n.strSeparador_Decimal(), "x");
  EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), 12.5);

  // An empty validator keeps the new list for the next value.
  n.strValor("");
  n.strSeparadores_Decimales_Validos("x");
  EXPECT_FALSE(n.booFmt_Correcto());
  EXPECT_EQ(n.intError(), 0);
  n.strValor("1x5");
  EXPECT_TRUE(n.booVal_Correcto());
}

TEST(clsValNumero, EnteroConMiles) {
  struct Caso {
    std::string entrada;
    std::string sinArgumento;
    std::string apostrofo;
    std::string vacio;
  };
  // Groups of three are counted from the right over the integer part alone, after sign, leading
  // zeros and decimals are gone: "0001000" becomes "1000" and then "1.000". An empty separator
  // leaves the digits ungrouped.
  const std::vector<Caso> casos = {
      {"1234567", "1.234.567", "1'234'567", "1234567"},
      {"-1234,5", "1.234", "1'234", "1234"},
      {"123", "123", "123", "123"},
      {"1234", "1.234", "1'234", "1234"},
      {"123456", "123.456", "123'456", "123456"},
      {"0001000", "1.000", "1'000", "1000"},
      {"000", "0", "0", "0"},
      {"-", "", "", ""},
  };
  for (const Caso& c : casos) {
    clsValNumero n;
    n.strValor(c.entrada);
    EXPECT_EQ(n.strEntero_con_miles(), c.sinArgumento) << c.entrada;
    EXPECT_EQ(n.strEntero_con_miles(rt::Variant("'")), c.apostrofo) << c.entrada;
    EXPECT_EQ(n.strEntero_con_miles(rt::Variant("'.")), c.apostrofo) << c.entrada;  // first character
    EXPECT_EQ(n.strEntero_con_miles(rt::Variant("")), c.vacio) << c.entrada;
  }
  // A separator that is itself a digit is still only a separator.
  clsValNumero n;
  // The argument is turned into text first, so the number 7 works like "7" and gives 1, 7, 234.
  n.strValor("1234");
  EXPECT_EQ(n.strEntero_con_miles(rt::Variant("1")), "11234");
  EXPECT_EQ(n.strEntero_con_miles(rt::Variant(std::int16_t{7})), "17234");
}

TEST(clsValNumero, VacioYMismoValor) {
  clsValNumero n;
  esperarVacio(n, "new");
  EXPECT_EQ(n.intError(), 0);
  EXPECT_EQ(n.strValor(), "");

  n.strValor("12");
  // Shows that there is something to clear: the space set for a number without decimals must give
  // way to an empty string below.
  EXPECT_EQ(n.strSeparador_Decimal(), " ");
  n.strValor("");
  esperarVacio(n, "emptied");
  EXPECT_EQ(n.intError(), 0);
  EXPECT_EQ(n.strValor(), "");
}

TEST(clsValNumero, UnFalloDeEjecucionMuestraLaCajaYDejaCodigo100) {
  quarnel::test::BoxRecorder cajas;
  clsValNumero n;
  // An integer part too large for a double.
  n.strValor(std::string(400, '9'));
  EXPECT_EQ(n.intError(), 100);
  EXPECT_FALSE(n.booFmt_Correcto());
  esperarVacio(n, "overflow");
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "Analizar");
  EXPECT_EQ(cajas.boxes()[0].text, "[6]:Desbordamiento");

  // Decimals that no double can scale.
  cajas.sink().clear();
  n.strValor("1," + std::string(400, '0'));
  EXPECT_EQ(n.intError(), 100);
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "Analizar");

  // Long, yet within range: analysed normally.
  cajas.sink().clear();
  n.strValor("1," + std::string(300, '0') + "1");
  EXPECT_TRUE(n.booVal_Correcto());
  EXPECT_EQ(n.intNum_Decimales(), 301);
  EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), 1.0);
  EXPECT_TRUE(cajas.boxes().empty());

  // A separator argument that cannot be text.
  n.strValor("1234");
  ASSERT_EQ(n.intError(), 0);
  EXPECT_EQ(n.strEntero_con_miles(rt::Variant(std::make_shared<rt::Object>())), "");
  EXPECT_EQ(n.intError(), 100);
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "[ValNumero]strEntero_con_miles");
  EXPECT_EQ(cajas.boxes()[0].text, "[13]:No coinciden los tipos");
  // The value stays well formed; only the code tells of the fault, and the
  // same value submitted again is not analysed again.
  EXPECT_TRUE(n.booFmt_Correcto());
  n.strValor("1234");
  EXPECT_EQ(n.intError(), 100);
  n.strValor("12345");
  EXPECT_EQ(n.intError(), 0);
}
