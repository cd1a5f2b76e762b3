// Model 390: the annual checks, the settlement rules of booValidaciones390,
// the invoice-series book and the invoice requirements, each as a table of
// cases over a valid return that draws no finding.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/clsDeclaracion390.h"
#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

using Valores = std::vector<std::pair<std::string, std::string>>;  // "OBJETO.PROPIEDAD", value
using Lista = std::vector<std::string>;

// Base fixture for the whole set. Google Test runs SetUp before each test, so a table row states
// only how it departs from the valid return, and rows do not depend on one another.
class Modelo390 : public EntornoDeclaracion {
 protected:
  void SetUp() override {
    // Preparar("390") comes first: it fixes the model under test, which the cast in Clase()
    // depends on.
    Preparar("390");
    // The declarant and the general settlement of a valid return, for the
    // whole year.
    Valida300("0");
    // These amounts have to agree with one another. The result of 100 is also the amount to pay
    // and the total debt, and the territory's share of 100 percent matches its quota of 100.
    // Changing one of them here shifts the expected codes of many rows below, which clear or
    // replace single values on the assumption that the rest still fit.
    Poner("DEC_390", "OE_TOT", "1000");
    Poner("DEC_390", "POR_TOLM", "100");
    Poner("DEC_390", "CTA_TOLM", "100");
    Poner("DEC_390", "CTA_DIF", "100");
    Poner("DEC_390", "RES", "100");
    Poner("DEC_390", "A_ING", "100");
    Poner("DEC_390", "TOT_DT", "100");
  }
  // The cast is unchecked and holds because SetUp prepared model 390. It gives tests access to
  // rules of the concrete class, so that one can be called without the rest of Validar.
  clsDeclaracion390& Clase() { return static_cast<clsDeclaracion390&>(*modelo); }
};

// This is the reference for the tables below. If it fails, their expected codes mean little,
// because findings of the baseline would be mixed with those of the row.
TEST_F(Modelo390, AValidReturnDrawsNoFinding) {
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty()) << testing::PrintToString(Codigos());
  EXPECT_TRUE(cajas.boxes().empty());
}

// The flag valida is separate from codigos because a warning does not reject the return: a row
// with only AVI entries expects true, as with 076 AVI, while a GRV entry makes it false.
struct Caso {
  const char* nombre;
  Valores valores;
  Lista codigos;
  bool valida;
};

class Reglas390 : public Modelo390, public testing::WithParamInterface<Caso> {};

TEST_P(Reglas390, ReportsExactlyItsCodes) {
  // The row's values replace those of SetUp. An empty string clears a baseline amount, which is
  // how the rows build returns with missing figures.
  PonerTodos(GetParam().valores);
  EXPECT_EQ(Validar(), GetParam().valida);
  EXPECT_EQ(Codigos(), GetParam().codigos);
  // An ordinary finding goes to the error list and opens no message box. A box here would mean
  // that a read faulted or a rule failed internally, even if the codes happen to match.
  EXPECT_TRUE(cajas.boxes().empty());
}

// The shares: POR_TOLM first, then POR_ALAV, POR_GIP, POR_RES.
Valores Cuotas(const char* tolm, const char* alav, const char* gip, const char* res) {
  // The rows exercise a sum that must be exactly 100: 60 + 40 passes, three times 33.33 gives
  // 99.99 and draws 158, and a single 101 draws 152 for the share itself as well as 158 for the
  // sum.
  return {{"DEC_390.POR_TOLM", tolm}, {"DEC_390.POR_ALAV", alav}, {"DEC_390.POR_GIP", gip}, {"DEC_390.POR_RES", res}};
}

// The period is compared as trimmed text and not as a number: " 0 " passes but "00" draws 006.
// Year and period are both examined, so one row can draw 004 and 006 together. Where ID_TOT is
// cleared, ID_DIF has to be restated as 160, the quota before deductions, or the totals would no
// longer agree. The lambda's names must be unique within the suite and made of letters and digits,
// as Google Test requires.
INSTANTIATE_TEST_SUITE_P(
    Anuales, Reglas390,
    // clang-format off
    testing::Values(
        Caso{"Year2001", {{"DECLARACION.EJERCICIO", "2001"}}, {"004 GRV"}, false},
        Caso{"Year2004AndPeriod1", {{"DECLARACION.EJERCICIO", "2004"}, {"DECLARACION.PERIODO", "1"}},
             {"004 GRV", "006 GRV"}, false},
        Caso{"Year2002", {{"DECLARACION.EJERCICIO", "2002"}}, {}, true},
        Caso{"PeriodWithBlanks", {{"DECLARACION.PERIODO", " 0 "}}, {}, true},
        Caso{"Period00", {{"DECLARACION.PERIODO", "00"}}, {"006 GRV"}, false},
        Caso{"PeriodEmpty", {{"DECLARACION.PERIODO", ""}}, {"006 GRV"}, false},
        Caso{"NoActivityWarns",
             {{"DECLARACION.RG_BI16", ""}, {"DECLARACION.RG_CT16", ""}, {"DECLARACION.TOT_CT", ""},
              {"DECLARACION.ID_OI", ""}, {"DECLARACION.ID_TOT", ""}, {"DECLARACION.ID_DIF", ""},
              {"DEC_390.OE_TOT", ""}, {"DEC_390.RES", ""}, {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""},
              {"DEC_390.CTA_TOLM", ""}, {"DEC_390.CTA_DIF", ""}},
             {"076 AVI"}, true},
        Caso{"NoActivityFlagWithAnAmount", {{"DEC_390.SIN_ACT", "S"}, {"DEC_390.RES", ""}, {"DEC_390.A_ING", ""},
                                            {"DEC_390.TOT_DT", ""}},
             {"078 GRV"}, false},
        Caso{"DeductionTotalWithoutParts", {{"DECLARACION.ID_OI", ""}}, {"226 AVI", "171 GRV"}, false},
        Caso{"NoActivityFlagAndNoAmounts",
             {{"DEC_390.SIN_ACT", "S"}, {"DECLARACION.RG_BI16", ""}, {"DECLARACION.RG_CT16", ""},
              {"DECLARACION.TOT_CT", ""}, {"DECLARACION.ID_OI", ""}, {"DECLARACION.ID_TOT", ""},
              {"DECLARACION.ID_DIF", ""}, {"DEC_390.OE_TOT", ""}, {"DEC_390.RES", ""}, {"DEC_390.A_ING", ""},
              {"DEC_390.TOT_DT", ""}, {"DEC_390.CTA_TOLM", ""}, {"DEC_390.CTA_DIF", ""}},
             {}, true},
        // The second pass looks at the five components, not at the
        // additional information.
        Caso{"DeductionTotalWithoutPartsDespiteAdditionalInformation",
             {{"DECLARACION.ID_OI", ""}, {"DEC_390.IA_EXIS_INI", "5"}}, {"226 AVI", "171 GRV"}, false},
        Caso{"NoDeductionsWhateverTheAdditionalInformation",
             {{"DECLARACION.ID_OI", ""}, {"DECLARACION.ID_TOT", ""}, {"DECLARACION.ID_DIF", "160"},
              {"DEC_390.IA_BI_TOT", "5"}},
             {}, true},
        Caso{"AgricultureWithValidNif", {{"DEC_390.OE_RE_AGR", "10"}}, {}, true},
        // The internet check runs only in internet mode.
        Caso{"InterestInPaperMode", {{"DEC_390.INTDEM", "1"}}, {}, true},
        Caso{"VariableCode2WithoutComplementary", {{"DEC_390.COD_VAR", " 2 "}}, {"377 GRV"}, false},
        Caso{"VariableCode2Complementary", {{"DEC_390.COD_VAR", "2"}, {"DECLARACION.COMPLEM", "S"}}, {}, true}),
    // clang-format on
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Some rows show how far a rule looks. With a quota of 100 and 40 compensated, an empty CTA_DIF
// draws 153, yet a difference of 1 passes although 100 - 40 is 60: the rule wants an amount there
// but does not compare it. With 100 compensated nothing is left, so an empty difference passes and
// 5 draws 153. The no-activity flag removes 172 from a negative result, but 177 and 179 still
// appear. In the row with a payment, 179 precedes 155, so the order in the list is part of the
// expectation.
INSTANTIATE_TEST_SUITE_P(
    Liquidacion, Reglas390,
    // clang-format off
    testing::Values(
        Caso{"Shares60And40", Cuotas("60", "40", "0", "0"), {}, true},
        Caso{"SharesAllZero", Cuotas("0", "0", "0", "0"), {"158 GRV"}, false},
        Caso{"SharesThirds", Cuotas("33.33", "33.33", "33.33", "0"), {"158 GRV"}, false},
        Caso{"ShareAbove100", Cuotas("101", "0", "0", "0"), {"152 GRV", "158 GRV"}, false},
        Caso{"CompensateAloneWithPayment", {{"DEC_390.A_COMP", "500"}}, {}, true},
        Caso{"CompensateAndRefundWithDebt", {{"DEC_390.A_COMP", "500"}, {"DEC_390.A_DEV", "300"}}, {"157 GRV"},
             false},
        Caso{"CompensateAndRefundAlone",
             {{"DEC_390.A_COMP", "500"}, {"DEC_390.A_DEV", "300"}, {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""},
              {"DEC_390.RES", ""}},
             {}, true},
        Caso{"TerritoryQuotaMissing", {{"DEC_390.CTA_TOLM", ""}, {"DEC_390.CTA_DIF", ""}}, {"151 AVI"}, true},
        Caso{"TerritoryQuotaMissingWithoutShare",
             {{"DEC_390.POR_TOLM", "0"}, {"DEC_390.POR_ALAV", "100"}, {"DEC_390.CTA_TOLM", ""},
              {"DEC_390.CTA_DIF", ""}},
             {}, true},
        Caso{"QuotaCompensatedInFull", {{"DEC_390.CTA_COMP", "100"}, {"DEC_390.CTA_DIF", ""}}, {}, true},
        Caso{"QuotaCompensatedInFullWithDifference", {{"DEC_390.CTA_COMP", "100"}, {"DEC_390.CTA_DIF", "5"}},
             {"153 GRV"}, false},
        Caso{"QuotaDifferenceMissing", {{"DEC_390.CTA_COMP", "40"}, {"DEC_390.CTA_DIF", ""}}, {"153 GRV"}, false},
        Caso{"QuotaNotEqualStillPasses", {{"DEC_390.CTA_COMP", "40"}, {"DEC_390.CTA_DIF", "1"}}, {}, true},
        Caso{"PositiveResultWithoutDebt", {{"DEC_390.TOT_DT", ""}}, {"154 AVI"}, true},
        Caso{"PositiveResultWithoutDebtNoActivityFlag", {{"DEC_390.TOT_DT", ""}, {"DEC_390.SIN_ACT", "S"}},
             {"078 GRV"}, false},
        Caso{"NegativeResultWithPayment",
             {{"DEC_390.RES", "-10"}, {"DEC_390.A_ING", "5"}, {"DEC_390.TOT_DT", ""}, {"FACTURAS.EMI_SERIE_01", "A"},
              {"FACTURAS.EMI_INICIO_01", "1"}, {"FACTURAS.EMI_FIN_01", "9"}},
             {"179 AVI", "155 GRV"}, false},
        Caso{"NegativeResultWithoutSeries", {{"DEC_390.RES", "-10"}, {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""}},
             {"172 GRV", "177 GRV", "179 AVI"}, false},
        Caso{"NegativeResultWithOnlyTheTwelfthReceivedSeries",
             {{"DEC_390.RES", "-10"}, {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""}, {"FACTURAS.REC_SERIE_12", "Z"},
              {"FACTURAS.REC_INICIO_12", "1"}, {"FACTURAS.REC_FIN_12", "2"}},
             {"177 GRV", "179 AVI"}, false},
        Caso{"NegativeResultWithTheNoActivityFlagIsNotExamined",
             {{"DEC_390.RES", "-10"}, {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""}, {"DEC_390.SIN_ACT", "S"}},
             {"078 GRV", "177 GRV", "179 AVI"}, false}),
    // clang-format on
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Rows of the invoice books: "EMI" or "REC", row, series, first, last.
struct Fila {
  const char* libro;
  // Counted from 1 and written with two digits in the property name, so it must stay below 100.
  int fila;
  const char* serie;
  const char* inicio;
  // May equal inicio, as in a series with one invoice (5 to 5), but a lower value draws 170.
  const char* fin;
};
// Turns each row into three pairs, in the order given, so that the tables can describe a book by
// rows instead of by property names.
Valores Filas(std::initializer_list<Fila> filas) {
  Valores v;
  for (const Fila& f : filas) {
    // Builds the two-digit suffix by hand: row 3 gives '0' and '3', row 12 gives '1' and '2'. The
    // closing zero ends the string for the concatenations below. A row of 100 or more would give a
    // first character that is not a digit.
    char nn[3] = {static_cast<char>('0' + f.fila / 10), static_cast<char>('0' + f.fila % 10), 0};
    const std::string base = std::string("FACTURAS.") + f.libro;
    // For row 3 of the issued book this writes FACTURAS.EMI_SERIE_03, and the next two lines write
    // the first and last number under the same suffix.
    v.push_back({base + "_SERIE_" + nn, f.serie});
    v.push_back({base + "_INICIO_" + nn, f.inicio});
    v.push_back({base + "_FIN_" + nn, f.fin});
  }
  return v;
}

// The search for repeated series comes before the row checks and ends the rule when it finds one:
// the second case holds several faulty rows but reports just 165. The comparison is exact, so "A"
// differs from "a" and from "A ". Within a row the checks add up: 0 and 0 draw 168 twice, once for
// each number, and 10 to 0 draws 168 for the zero and 170 because 0 is below 10. The first faulty
// row ends the examination, including that of the received book.
INSTANTIATE_TEST_SUITE_P(
    LibroFacturas, Reglas390,
    testing::Values(
        Caso{"RowsOneAndThree", Filas({{"EMI", 1, "A", "1", "9"}, {"EMI", 3, "B", "1", "9"}}), {}, true},
        Caso{"RepeatedSeriesOnceAndNoRowExamined",
             Filas({{"EMI", 1, "A", "0", "0"}, {"EMI", 2, "A", "5", "1"}, {"REC", 1, "", "0", "7"}}),
             {"165 GRV"},
             false},
        Caso{"SeriesDifferingInCaseAreNotRepeated",
             Filas({{"EMI", 1, "A", "1", "9"}, {"EMI", 2, "a", "1", "9"}}),
             {},
             true},
        Caso{"BlankSeriesWithNumbers", Filas({{"REC", 1, "   ", "5", "9"}}), {"166 GRV"}, false},
        Caso{"BlankSeriesWithoutNumbersHoldsNoData", Filas({{"REC", 1, "   ", "0", "0"}}), {}, true},
        Caso{"SeriesOfNine", Filas({{"EMI", 1, "ABCDEFGHI", "1", "2"}}), {"167 GRV"}, false},
        Caso{"SeriesOfEightFirstEqualToLast", Filas({{"EMI", 1, "ABCDEFGH", "5", "5"}}), {}, true},
        Caso{"SeriesDifferingByATrailingSpaceAreNotRepeated",
             Filas({{"EMI", 1, "A", "1", "9"}, {"EMI", 2, "A ", "1", "9"}}),
             {},
             true},
        Caso{"BothNumbersZero", Filas({{"EMI", 1, "A", "0", "0"}}), {"168 GRV", "168 GRV"}, false},
        Caso{"LastZeroBelowFirst", Filas({{"EMI", 1, "A", "10", "0"}}), {"168 GRV", "170 GRV"}, false},
        Caso{"NumberAboveNineNines", Filas({{"EMI", 1, "A", "999999999", "1000000000"}}), {"169 GRV"}, false},
        Caso{"OnlyTheFirstFaultyRowIsReported",
             Filas({{"EMI", 1, "A", "0", "1"}, {"EMI", 2, "", "3", "1"}}),
             {"168 GRV"},
             false},
        Caso{"FaultyIssuedBookLeavesReceivedUnexamined",
             Filas({{"EMI", 1, "A", "9", "1"}, {"REC", 1, "", "1", "2"}}),
             {"170 GRV"},
             false}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// The invoice requirements of a negative result, on top of a negative return
// that pays nothing.
Valores Negativa(Valores extra) {
  // Payment and debt are cleared along with the negative result, because a payment beside it would
  // draw 155 and hide what the row is about. The rows then vary the series: intra-community
  // acquisitions together with other operations want a second issued series (178), even when the
  // first is present. In the row whose quota is -1, ID_DIF is -61, since 60 of deductions remain.
  Valores v{{"DEC_390.RES", "-10"}, {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""}};
  // The extra pairs follow the three base ones, so the base return is in place before the row's
  // own values are written.
  v.insert(v.end(), extra.begin(), extra.end());
  return v;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FacturasCorrectas, Reglas390,
    testing::Values(
        Caso{"AccruedQuotaWithoutIssuedSeries",
             Negativa({{"DECLARACION.AI_BI", "5"}, {"DECLARACION.ID_TOT", ""}, {"DECLARACION.ID_OI", ""},
                       {"DECLARACION.ID_DIF", "160"}, {"FACTURAS.REC_SERIE_01", "R"},
                       {"FACTURAS.REC_INICIO_01", "1"}, {"FACTURAS.REC_FIN_01", "2"}}),
             {"223 AVI", "177 GRV", "178 AVI"}, false},
        Caso{"SecondIssuedSeriesMissing",
             Negativa({{"DECLARACION.AI_BI", "5"}, {"FACTURAS.EMI_SERIE_01", "A"}, {"FACTURAS.EMI_INICIO_01", "1"},
                       {"FACTURAS.EMI_FIN_01", "2"}, {"FACTURAS.REC_SERIE_01", "R"},
                       {"FACTURAS.REC_INICIO_01", "1"}, {"FACTURAS.REC_FIN_01", "2"}}),
             {"223 AVI", "178 AVI"}, true},
        Caso{"DeductibleQuotaWithoutReceivedSeries",
             Negativa({{"FACTURAS.EMI_SERIE_01", "A"}, {"FACTURAS.EMI_INICIO_01", "1"}, {"FACTURAS.EMI_FIN_01", "2"}}),
             {"179 AVI"}, true},
        // Bases at zero or below are no other operations.
        Caso{"IntraCommunityWithoutOtherOperations",
             Negativa({{"DECLARACION.AI_BI", "5"}, {"DECLARACION.RG_BI16", "-5"}, {"DECLARACION.RG_CT16", "-1"},
                       {"DECLARACION.TOT_CT", "-1"}, {"DECLARACION.ID_DIF", "-61"}, {"DEC_390.OE_TOT", ""},
                       {"FACTURAS.EMI_SERIE_01", "A"}, {"FACTURAS.EMI_INICIO_01", "1"}, {"FACTURAS.EMI_FIN_01", "2"},
                       {"FACTURAS.REC_SERIE_01", "R"}, {"FACTURAS.REC_INICIO_01", "1"}, {"FACTURAS.REC_FIN_01", "2"}}),
             {"223 AVI"}, true}),
    [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

// A value whose read faults: the fault is shown under the rule's title and
// fails it, and the value keeps its initial content (zero, empty, not set).
struct Fallo {
  const char* nombre;
  // When true, an output file is set before the run, which puts the model in internet mode; the
  // INTDEM row needs it because that amount is not examined in paper mode.
  bool internet;
  // This and propiedad name the one value whose read faults; valores may still store something
  // there, which the rule must then not see.
  const char* objeto;
  const char* propiedad;
  Valores valores;
  Lista codigos;
  // The title of a box that must appear. It belongs to the rule that met the fault, so it tells
  // which rule handled it.
  const char* titulo;
};

class Fallos390 : public Modelo390, public testing::WithParamInterface<Fallo> {};

TEST_P(Fallos390, AReadFaultKeepsTheInitialValue) {
  const Fallo& f = GetParam();
  if (f.internet) Parametros("envio.zip");
  PonerTodos(f.valores);
  // The fault is set after the values are stored. In the series row "A" is written first, and the
  // rule must still report 172 and 177 as if no series had been entered.
  almacen->falla(f.objeto, f.propiedad);
  // False in every row, even where no code is expected: the fault by itself fails the return.
  EXPECT_FALSE(Validar());
  EXPECT_EQ(Codigos(), f.codigos);
  bool vista = false;
  // Looks through the boxes instead of taking the first, because several rules may read the same
  // property and each shows its own. ID_TOT, for one, is read by the totals rule before the
  // no-activity rule.
  for (const auto& caja : cajas.boxes()) vista = vista || caja.title == f.titulo;
  EXPECT_TRUE(vista) << f.titulo;
}

INSTANTIATE_TEST_SUITE_P(
    Lecturas, Fallos390,
    // clang-format off
    testing::Values(
        Fallo{"InterestIsNoFinding", true, "DEC_390", "INTDEM", {}, {}, "Validar Ejercicio Modelo Periodo"},
        Fallo{"VariableCodeIsNoFinding", false, "DEC_390", "COD_VAR", {}, {}, "booValidarCodigoVariable"},
        Fallo{"SeriesCountsAsBlank", false, "FACTURAS", "EMI_SERIE_01",
              Negativa({{"FACTURAS.EMI_SERIE_01", "A"}}), {"172 GRV", "177 GRV", "179 AVI"},
              "Validar Ejercicio Modelo Periodo"},
        Fallo{"ActivityAmountCountsAsZero", false, "DECLARACION", "ID_TOT",
              {{"DECLARACION.RG_BI16", ""}, {"DECLARACION.RG_CT16", ""}, {"DECLARACION.TOT_CT", ""},
               {"DECLARACION.ID_OI", ""}, {"DECLARACION.ID_DIF", ""}, {"DEC_390.OE_TOT", ""}, {"DEC_390.RES", ""},
               {"DEC_390.A_ING", ""}, {"DEC_390.TOT_DT", ""}, {"DEC_390.CTA_TOLM", ""}, {"DEC_390.CTA_DIF", ""}},
              // The totals rule meets the fault inside its conditions: 226 and 227.
              {"226 AVI", "227 AVI", "076 AVI"}, "booValidarSinActividad"}),
    // clang-format on
    [](const auto& caso) { return std::string(caso.param.nombre); });

// A failed internet rule ends the validation, so 174 stands alone and the NIF "X" adds nothing to
// the list.
TEST_F(Modelo390, InternetRuleRunsFirstAndAlone) {
  Parametros("envio.zip");
  PonerTodos({{"DEC_390.INTDEM", "1"}, {"DEC_390.COD_VAR", "4"}, {"DEC_390.VAR_VAL", "2"}, {"DECLARANTE.NIF", "X"}});
  EXPECT_FALSE(Validar());
  EXPECT_EQ(Codigos(), (Lista{"174 GRV"}));
}

// " 1" with its leading blank is not taken as code 1, so VAR_VAL draws nothing. The paper-mode
// rule does trim: there " 2 " draws 377. Trimming in both places would change the result of this
// test.
TEST_F(Modelo390, InternetRuleTakesTheVariableCodeUntrimmed) {
  Parametros("envio.zip");
  PonerTodos({{"DEC_390.COD_VAR", " 1"}, {"DEC_390.VAR_VAL", "2"}});
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty()) << testing::PrintToString(Codigos());
}

TEST_F(Modelo390, ASettlementFaultIsShownUnderItsTitleAndFails) {
  // ID_DIF is read by the totals rule and by the settlement block.
  almacen->falla("DECLARACION", "ID_DIF");
  // The codes are left unchecked, since the totals rule reads the same faulty value; the test
  // fixes the failure and the title of the settlement's box.
  EXPECT_FALSE(Validar());
  bool vista = false;
  for (const auto& caja : cajas.boxes()) vista = vista || caja.title == "booValidaciones390";
  EXPECT_TRUE(vista);
}

// The rule is called directly because its return value is the point: it stays true although a box
// is shown, unlike the rules in Fallos390, where a fault fails the return.
TEST_F(Modelo390, ABookFaultIsShownButIsNoFailureOfItsOwn) {
  almacen->falla("FACTURAS", "EMI_SERIE_03");
  EXPECT_TRUE(Clase().booValidarLibroFacturas(*almacen, declaracion, errores));
  // Stops the test here if no box was shown, since front() on an empty list is undefined.
  ASSERT_FALSE(cajas.boxes().empty());
  EXPECT_EQ(cajas.boxes().front().title, "Serie repetida");
}

// A zero result is not negative, so the series are not examined and no code is added. The false
// return therefore comes from the fault alone.
TEST_F(Modelo390, InvoiceRequirementsFaultFails) {
  almacen->falla("DEC_390", "RES");
  EXPECT_FALSE(Clase().booFacturasCorrectas390(*almacen, declaracion, errores));
  // The result stays zero: nothing more is examined.
  EXPECT_TRUE(Codigos().empty()) << testing::PrintToString(Codigos());
}

TEST_F(Modelo390, InvoiceRequirementsAcquisitionsFaultCountsAsZero) {
  // With AI_BI read as 5, a return that has just the first issued and the first received series
  // would draw 178. Read as zero, there are no acquisitions to ask a second series for, so the
  // list stays empty while the rule still returns false. The rows carry no invoice numbers, which
  // does not matter because the book rule is not run here.
  PonerTodos(Negativa({{"DECLARACION.AI_BI", "5"}, {"FACTURAS.EMI_SERIE_01", "A"}, {"FACTURAS.REC_SERIE_01", "R"}}));
  almacen->falla("DECLARACION", "AI_BI");
  EXPECT_FALSE(Clase().booFacturasCorrectas390(*almacen, declaracion, errores));
  EXPECT_TRUE(Codigos().empty()) << testing::PrintToString(Codigos()) << testing::PrintToString(cajas.shown());
  ASSERT_FALSE(cajas.boxes().empty());
  EXPECT_EQ(cajas.boxes().front().title, "booFacturasCorrectas390");
}

}  // namespace
}  // namespace decl_test
