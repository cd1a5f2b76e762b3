// The settlement rules of models 300, 320 and 330 at the boundaries they
// name: each case is a valid return with one change, and the entries and the
// result of the whole validation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/ReglasComunes.h"
#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

using Lista = std::vector<std::string>;

// One row of the tables below: the changes laid over a valid return, the codes expected in order,
// and the result expected of Validar. An empty `detalle` is checked too: the first entry must then
// end exactly where its message text ends. A name in `internet` makes the test pass that file to
// Parametros, and an empty one passes an empty path.
struct Caso {
  const char* nombre;
  std::vector<Ajuste> ajustes;
  Lista codigos;
  bool resultado;
  std::string detalle = "";  // the detail of the first entry, when it has one
  std::string internet = "";
};

// gtest prints a failing parameter through this operator. Without it the report would show the raw
// bytes of the struct instead of the row's name.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nombre; }

class Liquidacion300 : public EntornoDeclaracion, public testing::WithParamInterface<Caso> {};

// The steps build on each other: the model is prepared, the return is filled with valid values,
// and the row's changes go in last so that they replace those values. Put earlier, they would be
// overwritten by the valid ones.
TEST_P(Liquidacion300, ReportsExactlyItsCodes) {
  const Caso& c = GetParam();
  Preparar("300");
  Valida300();
  Parametros(c.internet.empty() ? "" : carpeta.file(c.internet));
  Poner(c.ajustes);
  EXPECT_EQ(Validar(), c.resultado);
  // The whole list is compared, so an extra, repeated or reordered entry fails the row just as a
  // missing one does.
  EXPECT_EQ(Codigos(), c.codigos);
  if (!c.codigos.empty()) {
    const Entrada e = Entradas()[0];
    EXPECT_EQ(e.texto, Texto(e.codigo, e.tipo) + c.detalle);
  }
  // A rule that faults can still leave an entry, as the overflow test at the end shows, so a row
  // must also prove that its codes came without a fault box.
  EXPECT_TRUE(cajas.shown().empty());
}

const char D[] = "DECLARACION";
const char M[] = "DEC_300";

// Each row upsets one side of a base and quota pair. RG_BI7 at 100 with no quota gives the warning
// 220 with detail " 7", and the return still passes; -100 against the positive quota at 16 gives
// the error 221, and it fails. A zero side has no sign, so RG_BI4 at -100 alone gives 220 and not
// 221. With the pairs at 4 and 16 both inconsistent there is a single entry, and it carries the
// last label, " 16".
INSTANTIATE_TEST_SUITE_P(
    BasesYCuotas, Liquidacion300,
    testing::Values(
        Caso{"BaseWithoutQuotaAt7", {{D, "RG_BI7", "100"}}, {"220 AVI"}, true, " 7"},
        Caso{"TwoInconsistentPairsGiveTheLastLabel",
             {{D, "RG_CT4", "5"}, {D, "RG_CT16", "0"}},
             {"220 AVI"},
             true,
             " 16"},
        Caso{"OtherRateEndsInTheBlank", {{D, "RG_BI", "50"}}, {"220 AVI"}, true, " "},
        Caso{"OppositeSignsAt16", {{D, "RG_BI16", "-100"}}, {"221 GRV"}, false, " 16"},
        Caso{"IntraCommunitySignsAreNotTested", {{D, "AI_BI", "-100"}, {D, "AI_CT", "16"}}, {}, true},
        Caso{"IntraCommunityBaseAlone", {{D, "AI_BI", "100"}}, {"223 AVI"}, true, " "},
        Caso{"SurchargeBaseAlone", {{D, "RE_BI1", "100"}}, {"222 AVI"}, true, " 1"},
        Caso{"SurchargeOppositeSigns", {{D, "RE_BI175", "-100"}, {D, "RE_CT175", "5"}}, {"224 GRV"}, false, " 1,75"},
        Caso{"ZeroOnOneSideGivesNoSignFinding", {{D, "RG_BI4", "-100"}}, {"220 AVI"}, true, " 4"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The findings here are warnings, so Validar returns true in each row. Presence of quotas is
// judged by their sum: 5 at rate 4 and -5 at rate 7 add up to 0, which agrees with a TOT_CT of 0
// and gives nothing. Clearing the pair at 16 but leaving the total gives 225 from the opposite
// side.
INSTANTIATE_TEST_SUITE_P(
    Totales, Liquidacion300,
    testing::Values(Caso{"QuotasThatCancelCountAsAbsent",
                         {{D, "RG_BI16", "0"},
                          {D, "RG_CT16", "0"},
                          {D, "RG_BI4", "100"},
                          {D, "RG_CT4", "5"},
                          {D, "RG_BI7", "-100"},
                          {D, "RG_CT7", "-5"},
                          {D, "TOT_CT", "0"}},
                         {},
                         true},
                    Caso{"TotalQuotaZeroWithQuotas", {{D, "TOT_CT", "0"}}, {"225 AVI"}, true},
                    Caso{"TotalQuotaWithoutQuotas", {{D, "RG_BI16", "0"}, {D, "RG_CT16", "0"}}, {"225 AVI"}, true},
                    Caso{"TotalDeductionZeroWithDeductions", {{D, "ID_TOT", "0"}}, {"226 AVI"}, true},
                    Caso{"EqualTotalsWithADifference", {{D, "TOT_CT", "60"}, {D, "ID_DIF", "10"}}, {}, true},
                    Caso{"DifferenceMissing", {{D, "ID_DIF", "0"}}, {"227 AVI"}, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Rows sit on both sides of each limit. POR_TOL passes at 100 and fails at 100.0001, so the
// comparison must keep four decimals. TOTAL passes at 9999999999.99, twelve digits with its two
// decimals, and fails at 10000000000, which needs thirteen. A positive RESULTADO with nothing in
// INGRESAR is the warning 154, but with SIN_ACT set it becomes the error 078.
INSTANTIATE_TEST_SUITE_P(
    Resultado, Liquidacion300,
    testing::Values(
        Caso{"CompensateWithAnAmountToPay", {{M, "COMPENSAR", "50"}}, {"157 GRV"}, false},
        Caso{"PercentageOf100Passes", {{D, "POR_TOL", "100"}}, {}, true},
        Caso{"PercentageAbove100", {{D, "POR_TOL", "100.01"}}, {"152 GRV"}, false},
        Caso{"PercentageATenThousandthAbove100", {{D, "POR_TOL", "100.0001"}}, {"152 GRV"}, false},
        Caso{"AttributableQuotaZero", {{D, "CUOTA_TOL", "0"}}, {"151 AVI", "153 GRV"}, false},
        Caso{"AttributableQuotaMinusCompensatedZeroAndResultZero",
             {{D, "CUOTA_COMP", "100"}, {M, "RESULTADO", "0"}},
             {},
             true},
        Caso{"AttributableQuotaMinusCompensatedZeroAndResultOne",
             {{D, "CUOTA_COMP", "100"}, {M, "RESULTADO", "1"}},
             {"153 GRV"},
             false},
        Caso{"PositiveResultWithoutPayment", {{M, "RESULTADO", "50"}, {M, "INGRESAR", "0"}}, {"154 AVI"}, true},
        Caso{"PositiveResultWithoutPaymentButNoActivityFlag",
             {{M, "RESULTADO", "50"}, {M, "INGRESAR", "0"}, {M, "SIN_ACT", true}},
             {"078 GRV"},
             false},
        Caso{"NegativeResultWithPayment", {{M, "RESULTADO", "-10"}}, {"155 GRV"}, false},
        Caso{"VariableCode3WithoutComplementary", {{M, "COD_VAR", "3"}}, {"377 GRV"}, false},
        Caso{"VariableCode2WithComplementary", {{M, "COD_VAR", "2"}, {D, "COMPLEM", true}}, {}, true},
        Caso{"VariableCode4", {{M, "COD_VAR", "4"}}, {}, true},
        Caso{"ResultOfTwelveCharacters", {{M, "TOTAL", "9999999999.99"}}, {}, true},
        Caso{"ResultOfThirteenCharacters", {{M, "TOTAL", "10000000000"}}, {"176 GRV"}, false},
        Caso{"CompensatedResultIsNotMeasured",
             {{M, "TOTAL", "0"}, {M, "INGRESAR", "0"}, {M, "RESULTADO", "-100"}, {M, "COMPENSAR", "100"}},
             {},
             true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// With a parameter file, codes 1 and 4 refuse any VAR_VAL other than zero, down to 0.0001, while
// code 2 accepts one. The last row names no file, and its interest of 1 gives no finding.
INSTANTIATE_TEST_SUITE_P(
    Internet, Liquidacion300,
    testing::Values(
        Caso{"Code4WithoutAmount", {{M, "COD_VAR", "4"}}, {}, true, "", "envio.zip"},
        Caso{"Code4WithAmount", {{M, "COD_VAR", "4"}, {M, "VAR_VAL", "0.0001"}}, {"174 GRV"}, false, "", "envio.zip"},
        Caso{"Code1WithAmount", {{M, "COD_VAR", "1"}, {M, "VAR_VAL", "1"}}, {"174 GRV"}, false, "", "envio.zip"},
        Caso{"Code2WithAmountFiles",
             {{M, "COD_VAR", "2"}, {M, "VAR_VAL", "1"}, {D, "COMPLEM", true}},
             {},
             true,
             "",
             "envio.zip"},
        Caso{"InterestInPaperMode", {{M, "INT_DEM", "1"}, {M, "TOTAL", "101"}}, {}, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The same sign conflict as in the row OppositeSignsAt16, now under model 330, must give the same
// code.
TEST_F(EntornoDeclaracion, Model330UsesTheRulesOfModel300) {
  Preparar("330");
  Valida300("E");
  Poner("DECLARACION", "RG_BI16", "-1000");
  EXPECT_FALSE(Validar());
  EXPECT_EQ(Codigos(), (Lista{"221 GRV"}));
}

}  // namespace
}  // namespace decl_test

namespace decl_test {
namespace {

TEST_F(EntornoDeclaracion, AnOverflowingSumOfQuotasCountsAsQuotasPresent) {
  Preparar("300");
  Valida300();
  // Each quota fits in a Currency, whose limit is a little over 922 billion thousands, but the two
  // together make 1800000000000000 and do not. TOT_CT is 0, so 225 appears only if the failed sum
  // is taken as quotas present.
  Poner({{"DECLARACION", "RG_BI4", "1"},
         {"DECLARACION", "RG_CT4", "900000000000000"},
         {"DECLARACION", "RG_BI7", "1"},
         {"DECLARACION", "RG_CT7", "900000000000000"},
         {"DECLARACION", "TOT_CT", "0"}});
  // The rule is called by itself, so the false result and the single box below are its own. The
  // warning 225 alone would not make a validation fail; here the fault does.
  const decl::Ambito a{*almacen, declaracion, errores, *modelo, 7};
  EXPECT_FALSE(decl::reglas::booValidarTotalesLiquidacion(a));
  EXPECT_EQ(Codigos(), (std::vector<std::string>{"225 AVI"}));
  EXPECT_EQ(cajas.titles(), (std::vector<std::string>{"booValidarTotalesLiquidacion"}));
}

}  // namespace
}  // namespace decl_test
