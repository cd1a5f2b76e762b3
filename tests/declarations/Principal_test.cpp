// The result amount of a declaration by model, and the epigraph
// normalisation.
#include <string>

#include <gtest/gtest.h>

#include "declarations/Principal.h"
#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

// Runs `curResultado` on a declaration whose amounts each test sets itself, and compares the
// signed result: positive to pay, negative to refund, 0 when compensated or not worked out.
// Amounts stay set within a test, so each later expectation builds on the ones before it.
class Resultado : public EntornoDeclaracion {
 protected:
  rt::Currency De(const std::string& modelo) { return Principal::curResultado(*almacen, modelo, declaracion); }
  static rt::Currency C(std::int64_t n) { return rt::Currency::fromLong(n); }
};

TEST_F(Resultado, Models300320And330PayTheTotalUnlessCompensated) {
  Preparar("300");
  Poner("DEC_300", "TOTAL", "250");
  for (const char* m : {"300", "320", "330"}) EXPECT_EQ(De(m), C(250)) << m;
  // TOTAL still holds 250 here, so the 0 shows that COMPENSAR alone decides.
  Poner("DEC_300", "COMPENSAR", "100");
  EXPECT_EQ(De("300"), C(0));
}

TEST_F(Resultado, Model331RefundsItsAmountToRefund) {
  Preparar("331");
  Poner("DEC_331", "RES_DEV", "80");
  EXPECT_EQ(De("331"), C(-80));
}

// Each step adds an amount without clearing the last, which proves the precedence: 80 to refund
// gives -80, then 120 to pay wins over it, then any amount to compensate wins over both.
TEST_F(Resultado, AnnualModelsCompensatePayOrRefundInThatOrder) {
  Preparar("300");
  Poner("DEC_390", "A_DEV", "80");
  EXPECT_EQ(De("390"), C(-80));
  Poner("DEC_390", "TOT_DT", "120");
  EXPECT_EQ(De("390"), C(120));
  Poner("DEC_390", "A_COMP", "1");
  EXPECT_EQ(De("390"), C(0));
  Poner("DEC_310", "TOTAL_DEUDA", "75");
  EXPECT_EQ(De("310"), C(75));
}

// The model text is compared exactly: "300 " with a trailing blank is no known model, and it gives
// 0 without a box.
TEST_F(Resultado, AnotherModelTextGivesZero) {
  Preparar("300");
  Poner("DEC_300", "TOTAL", "250");
  EXPECT_EQ(De("300 "), C(0));
  EXPECT_EQ(De("999"), C(0));
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(Resultado, AMissingObjectShowsItsBoxAndGivesZero) {
  Preparar("300");
  ASSERT_FALSE(declaracion->Exists("DEC_391"));  // not held by a model-300 declaration
  EXPECT_EQ(De("391"), C(0));
  EXPECT_EQ(cajas.titles(), (std::vector<std::string>{"curResultado"}));
}

// The fault strikes before TOTAL counts, so the result is still 0 and not 250.
TEST_F(Resultado, AFaultingReadShowsTheBoxAndKeepsWhatWasWorkedOut) {
  Preparar("300");
  Poner("DEC_300", "TOTAL", "250");
  almacen->falla("DEC_300", "COMPENSAR");
  EXPECT_EQ(De("300"), C(0));
  EXPECT_EQ(cajas.titles(), (std::vector<std::string>{"curResultado"}));
}

struct CasoEpigrafe {
  std::string entrada;
  bool seis;
  bool resultado;
  std::string salida;
};

// Zeros are added on the right and nothing is cut: "9-8" keeps "98" and becomes "980000", while
// seven digits stay seven. Without a digit the call gives false and leaves the text as it was.
TEST(EpigrafeNumerico, KeepsTheDigitsAndFillsToSixOrFive) {
  const CasoEpigrafe casos[] = {
      {"12", true, true, "120000"},       {"12", false, true, "12000"},  {"12345", true, true, "123450"},
      {"12345", false, true, "12345"},    {"9-8", true, true, "980000"}, {" A-12.3 ", true, true, "123000"},
      {"1234567", true, true, "1234567"}, {"ABC", true, false, "ABC"},   {"   ", true, false, "   "},
  };
  for (const CasoEpigrafe& c : casos) {
    // The function rewrites its argument, so it works on a copy and the table keeps the input for
    // the messages.
    std::string texto = c.entrada;
    EXPECT_EQ(Principal::booEpigrafeNumerico(texto, c.seis), c.resultado) << c.entrada;
    EXPECT_EQ(texto, c.salida) << c.entrada;
  }
}

}  // namespace
}  // namespace decl_test
