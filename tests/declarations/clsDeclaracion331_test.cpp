// Model 331: its period, its monthly-refund rules at their boundaries, its two
// variable codes, and its flow (both groups always run, no internet rule).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

using Lista = std::vector<std::string>;

// One table row. The ajustes are written over the baseline return, codigos holds the expected
// findings as "code type" in the order they are reported, and resultado is what Validar must
// return.
struct Caso {
  const char* nombre;
  std::vector<Ajuste> ajustes;
  Lista codigos;
  bool resultado;
};

// Google Test prints a failing parameter through this operator. It is found by argument-dependent
// lookup, so it has to stay in the namespace of Caso.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nombre; }

class Reglas331 : public EntornoDeclaracion, public testing::WithParamInterface<Caso> {};

TEST_P(Reglas331, ReportsExactlyItsCodes) {
  const Caso& c = GetParam();
  Preparar("331");
  Valida331();
  // The adjustments go in after Valida331 so that they win over the baseline values; the
  // ValidReturn row has none and so tests the baseline itself.
  Poner(c.ajustes);
  EXPECT_EQ(Validar(), c.resultado);
  // The whole vector is compared, so order and repeats matter: two variable codes of 2 must give a
  // single 377, not two.
  EXPECT_EQ(Codigos(), c.codigos);
  EXPECT_TRUE(cajas.shown().empty());
}

const char D[] = "DECLARACION";
const char M[] = "DEC_331";
const std::int32_t k2004 = 2004;

// The refund length is tested on both sides of its limit: 999999999.99 has twelve characters and
// passes, while 1000000000, thirteen once written with two decimals, draws 176.
INSTANTIATE_TEST_SUITE_P(
    Casos, Reglas331,
    testing::Values(
        Caso{"ValidReturn", {}, {}, true}, Caso{"DecemberInLowerCase", {{D, "PERIODO", "d"}}, {}, true},
        Caso{"AQuarterIsNoMonth", {{D, "PERIODO", "1"}}, {"006 GRV"}, false},
        Caso{"YearAndPeriodBothTested", {{D, "PERIODO", "1"}, {D, "EJERCICIO", k2004}}, {"004 GRV", "006 GRV"}, false},
        Caso{"NegativeDifferenceWithMaximum", {{M, "RES_DIF", "-100"}, {M, "MAX_DEV", "50"}}, {}, true},
        Caso{"DifferenceZero", {{M, "RES_DIF", "0"}}, {"700 AVI", "153 GRV"}, false},
        Caso{"MaximumZero", {{M, "MAX_DEV", "0"}}, {"700 AVI", "704 GRV"}, false},
        Caso{"TotalAttributableZero", {{M, "TOT_TOL", "0"}}, {"703 GRV"}, false},
        Caso{"PercentageAbove100", {{D, "POR_TOL", "100.01"}}, {"152 GRV"}, false},
        Caso{"AttributableQuotaZero", {{D, "CUOTA_TOL", "0"}}, {"151 AVI", "153 GRV"}, false},
        Caso{"QuotaEqualsCompensated", {{D, "CUOTA_COMP", "-140"}}, {"153 GRV"}, false},
        Caso{"EarlierRefundWithoutRefundAttributable",
             {{M, "DEV_ANT", true}, {M, "MAX_DEV", "50"}, {M, "RES_DIF", "-100"}, {M, "DEV_TOL", "0"}},
             {"706 GRV"},
             false},
        Caso{"NoEarlierRefund", {{M, "DEV_TOL", "0"}}, {}, true},
        Caso{"SecondVariableCode3", {{M, "COD_VAR2", "3"}}, {"377 GRV"}, false},
        Caso{"BothVariableCodes2ReportOnce", {{M, "COD_VAR1", "2"}, {M, "COD_VAR2", "2"}}, {"377 GRV"}, false},
        Caso{"VariableCodeWithComplementary", {{M, "COD_VAR1", "3"}, {D, "COMPLEM", true}}, {}, true},
        Caso{"NoActivityFlagOfTheModelObject", {{M, "SIN_ACT", true}}, {"078 GRV"}, false},
        Caso{"TheFlagOf300IsNotRead", {{"DEC_300", "SIN_ACT", true}}, {}, true},
        Caso{"RefundOfTwelveCharacters", {{M, "RES_DEV", "999999999.99"}}, {}, true},
        Caso{"RefundOfThirteenCharacters", {{M, "RES_DEV", "1000000000"}}, {"176 GRV"}, false},
        Caso{"NegativeRefundFailsTheSignCheck", {{M, "RES_DEV", "-1"}}, {"136 GRV"}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// INT_DEM holds 5 while an output file is set, and the return must still pass without a code.
TEST_F(EntornoDeclaracion, Model331InInternetModeRunsNoInternetRule) {
  Preparar("331");
  Valida331();
  Parametros(carpeta.file("envio.zip"));
  Poner("DEC_300", "INT_DEM", "5");
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty());
}

// A failure in the declarant data does not end the run here: 095 is followed by 703 from the
// model's own rules. Model 391 behaves differently and stops after its 095.
TEST_F(EntornoDeclaracion, Model331ReportsBothGroupsWhenTheDeclarantLacksData) {
  Preparar("331");
  Valida331();
  Poner("DECLARANTE", "NOMBRE", "");
  Poner("DEC_331", "TOT_TOL", "0");
  EXPECT_FALSE(Validar());
  EXPECT_EQ(Codigos(), (Lista{"095 GRV", "703 GRV"}));
}

}  // namespace
}  // namespace decl_test
