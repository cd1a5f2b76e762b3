// The declarant, activity, bank, deferral, period and no-activity rules, each
// as a table of cases on a valid return of model 300 with one change: the
// entries the whole validation gives, and its result.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/ReglasComunes.h"
#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

using Lista = std::vector<std::string>;

// Drives the whole validation from tables: each case takes the valid return for its model and
// period, applies its `ajustes` on top and expects an exact list of entries and a result. The
// entries are not filtered, so a change that disturbs a second rule must list that code too. A
// warning leaves the result true, while an error makes it false. None of these cases may show a
// box, because findings are entries and boxes are for faults.
struct Caso {
  const char* nombre;
  std::string modelo;  // "300", "320", "330"
  std::string periodo;
  std::vector<Ajuste> ajustes;
  Lista codigos;
  bool resultado;
};

std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nombre; }

class Reglas300 : public EntornoDeclaracion, public testing::WithParamInterface<Caso> {};

TEST_P(Reglas300, ReportsExactlyItsCodes) {
  const Caso& c = GetParam();
  Preparar(c.modelo);
  Valida300(c.periodo);
  // Applied after the valid values, so that a change overrides them and is not overwritten.
  Poner(c.ajustes);
  EXPECT_EQ(Validar(), c.resultado);
  EXPECT_EQ(Codigos(), c.codigos);
  EXPECT_TRUE(cajas.shown().empty());
}

// Every amount of the valid return set to zero, then the changes given.
std::vector<Ajuste> SinImportes(std::vector<Ajuste> p_Ademas = {}) {
  // The changes given go in last, so they win over the zeros when both name the same property.
  std::vector<Ajuste> ajustes;
  for (const char* importe : {"RG_BI16", "RG_CT16", "TOT_CT", "ID_OI", "ID_TOT", "ID_DIF", "CUOTA_TOL"})
    ajustes.push_back({"DECLARACION", importe, "0"});
  for (const char* importe : {"RESULTADO", "INGRESAR", "TOTAL"}) ajustes.push_back({"DEC_300", importe, "0"});
  ajustes.insert(ajustes.end(), p_Ademas.begin(), p_Ademas.end());
  return ajustes;
}

const std::int32_t k2001 = 2001, k2002 = 2002, k2004 = 2004;

// Of the three years tried only 2002 passes. The period is read without blanks and in either case:
// " 2 " is the second quarter and "e" a month of model 320. Year and period are tested
// independently, so a wrong year does not hide a wrong period and both entries appear.
INSTANTIATE_TEST_SUITE_P(
    EjercicioPeriodo, Reglas300,
    testing::Values(
        Caso{"Year2001", "300", "1", {{"DECLARACION", "EJERCICIO", k2001}}, {"004 GRV"}, false},
        Caso{"Year2004", "300", "1", {{"DECLARACION", "EJERCICIO", k2004}}, {"004 GRV"}, false},
        Caso{"Year2002", "300", "1", {{"DECLARACION", "EJERCICIO", k2002}}, {}, true},
        Caso{"Quarter2BetweenBlanks", "300", " 2 ", {}, {}, true},
        Caso{"FourthQuarterRefused", "300", "4", {}, {"006 GRV"}, false},
        Caso{"BothYearAndPeriod", "300", "4", {{"DECLARACION", "EJERCICIO", k2004}}, {"004 GRV", "006 GRV"}, false},
        Caso{"Model320LowerCaseMonth", "320", "e", {}, {}, true},
        Caso{"Model320NovemberPasses", "320", "N", {}, {}, true},
        Caso{"Model320DecemberRefused", "320", "D", {}, {"006 GRV"}, false},
        Caso{"Model330QuarterRefused", "330", "1", {}, {"006 GRV"}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The words needed in the name depend on the identifier: three for a person, two for one starting
// with X, and no test for an entity. The check letter of 12345678 is Z, as 12345678 mod 23 is 14,
// so the A gives "010"; the name is counted all the same and adds "012". In " ,GARCIA, " the
// separators count for nothing and leave one word, hence "013".
INSTANTIATE_TEST_SUITE_P(
    Identificacion, Reglas300,
    testing::Values(
        Caso{"WrongLetterStillCountsTheName",
             "300",
             "1",
             {{"DECLARANTE", "NIF", "12345678A"}, {"DECLARANTE", "NOMBRE", "GARCIA,JUAN"}},
             {"010 GRV", "012 GRV"},
             false},
        Caso{"PersonWithTwoWords", "300", "1", {{"DECLARANTE", "NOMBRE", "GARCIA,JUAN"}}, {"012 GRV"}, false},
        Caso{"PersonWithThreeWords", "300", "1", {{"DECLARANTE", "NOMBRE", "GARCIA, LOPEZ,JUAN"}}, {}, true},
        Caso{"ForeignerWithTwoWords",
             "300",
             "1",
             {{"DECLARANTE", "NIF", "X1234567L"}, {"DECLARANTE", "NOMBRE", "GARCIA,JUAN"}},
             {},
             true},
        Caso{"ForeignerWithOneWord",
             "300",
             "1",
             {{"DECLARANTE", "NIF", "X1234567L"}, {"DECLARANTE", "NOMBRE", " ,GARCIA, "}},
             {"013 GRV"},
             false},
        Caso{"EntityGetsNoNameTest",
             "300",
             "1",
             {{"DECLARANTE", "NIF", "B12345674"}, {"DECLARANTE", "NOMBRE", "ACME"}},
             {},
             true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An account counts as given when any part is something other than zeros, and then all parts must
// pass together. Each part is looked at by itself: -1 and 1 add up to 0 but are still an account,
// and so are letters. Parts of zeros, whatever their length, mean no account and are not tested.
INSTANTIATE_TEST_SUITE_P(
    Banco, Reglas300,
    testing::Values(
        Caso{"ValidAccount",
             "300",
             "1",
             {{"DECLARANTE", "CODENT", "2100"},
              {"DECLARANTE", "CODSUC", "0418"},
              {"DECLARANTE", "DIGCON", "45"},
              {"DECLARANTE", "NUMCTA", "0200051332"}},
             {},
             true},
        Caso{"WrongControlDigits",
             "300",
             "1",
             {{"DECLARANTE", "CODENT", "2100"},
              {"DECLARANTE", "CODSUC", "0418"},
              {"DECLARANTE", "DIGCON", "46"},
              {"DECLARANTE", "NUMCTA", "0200051332"}},
             {"025 GRV"},
             false},
        Caso{"ZerosOnlyIsNoAccount",
             "300",
             "1",
             {{"DECLARANTE", "CODENT", "0000"},
              {"DECLARANTE", "CODSUC", "0"},
              {"DECLARANTE", "DIGCON", "00"},
              {"DECLARANTE", "NUMCTA", "0000000000"}},
             {},
             true},
        Caso{"PartsThatCancelOutAreStillAnAccount",
             "300",
             "1",
             {{"DECLARANTE", "CODENT", "-1"}, {"DECLARANTE", "CODSUC", "1"}},
             {"025 GRV"},
             false},
        Caso{"LettersAreAnAccountThatFails", "300", "1", {{"DECLARANTE", "NUMCTA", "ABC"}}, {"025 GRV"}, false},
        Caso{"EntityOnlyIsTested", "300", "1", {{"DECLARANTE", "CODENT", "2100"}}, {"025 GRV"}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Deferral and debt recognition exclude each other, but a deferral alone passes. A return without
// amounts is only warned with "076", and the flag silences it; the flag on a return that still has
// amounts is the error "078".
INSTANTIATE_TEST_SUITE_P(
    AplazamientoSinActividad, Reglas300,
    testing::Values(Caso{"DeferralAndDebtTogether",
                         "300",
                         "1",
                         {{"DECLARACION", "SOL_APLAZ", true}, {"DECLARACION", "REC_DEUDA", true}},
                         {"219 GRV"},
                         false},
                    Caso{"DeferralAlone", "300", "1", {{"DECLARACION", "SOL_APLAZ", true}}, {}, true},
                    Caso{"NoActivityWithoutTheFlagIsAWarning", "300", "1", SinImportes(), {"076 AVI"}, true},
                    Caso{"NoActivityWithTheFlag", "300", "1", SinImportes({{"DEC_300", "SIN_ACT", true}}), {}, true},
                    Caso{"FlagWithExports",
                         "300",
                         "1",
                         {{"DEC_300", "SIN_ACT", true}, {"DECLARACION", "EXPOR", "1"}},
                         {"078 GRV"},
                         false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Main activity: the epigraph written back -------------------------------------------

struct CasoEpigrafe {
  // An empty `guardado` stands for an epigraph that the validation leaves unchanged. `detalle` is
  // what the first entry adds after the standard text of its code, and it is used only when codes
  // are expected.
  const char* nombre;
  std::string epigrafe, descripcion;
  std::string guardado;
  Lista codigos;
  std::string detalle;
};

class Actividad : public EntornoDeclaracion, public testing::WithParamInterface<CasoEpigrafe> {};

TEST_P(Actividad, NormalisesTheEpigraphAndReportsItsFindings) {
  const CasoEpigrafe& c = GetParam();
  Preparar("300");
  Valida300();
  Poner("DECLARANTE", "ACT_EPI", c.epigrafe);
  Poner("DECLARANTE", "ACT_DES", c.descripcion);
  // Read before the validation, which rewrites the property and would lose the value to compare
  // with.
  const std::string antes = Leer("DECLARANTE", "ACT_EPI").toString();
  Validar();
  EXPECT_EQ(Codigos(), c.codigos);
  EXPECT_EQ(Leer("DECLARANTE", "ACT_EPI").toString(), c.guardado.empty() ? antes : c.guardado);
  // The first three characters are the code: "132 GRV" gives "132". The severity is fixed as
  // "GRV", so a case whose first code is a warning would need this line changed.
  if (!c.codigos.empty()) EXPECT_EQ(Entradas()[0].texto, Texto(c.codigos[0].substr(0, 3), "GRV") + c.detalle);
}

// The epigraph is written back even when it is reported: 5123 is stored as 512300 and still gives
// "132", with its first digit as the detail. A blank epigraph becomes five zeros, not six, and
// only if there is a description.
INSTANTIATE_TEST_SUITE_P(
    Epigrafes, Actividad,
    testing::Values(CasoEpigrafe{"LettersAndPointsDropped", "A-12.3", "", "123000", {}, ""},
                    CasoEpigrafe{"FirstDigitAboveThree", "5123", "", "512300", {"132 GRV"}, "5"},
                    CasoEpigrafe{"NoDigitKeepsTheText", "ABC", "", "ABC", {"028 GRV"}, "ABC"},
                    CasoEpigrafe{"SevenDigitsStay", "1234567", "", "1234567", {}, ""},
                    CasoEpigrafe{"BlankWithDescriptionBecomesFiveZeros", "   ", "COMERCIO", "00000", {}, ""},
                    CasoEpigrafe{"BlankWithoutDescriptionStays", "", "", "", {}, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Helpers ---------------------------------------------------------------------------------

TEST(NumeroPalabras, CountsRunsBetweenBlanksAndCommas) {
  using decl::reglas::intObtenerNumeroPalabras;
  EXPECT_EQ(intObtenerNumeroPalabras(""), 0);
  // Separators alone make no word, and several in a row, as in the name with double blanks below,
  // do not make empty ones.
  EXPECT_EQ(intObtenerNumeroPalabras(" , ,"), 0);
  EXPECT_EQ(intObtenerNumeroPalabras("GARCIA,JUAN"), 2);
  EXPECT_EQ(intObtenerNumeroPalabras("  GARCIA  LOPEZ, JUAN "), 3);
  // A tab is not a separator, so both names count as one word.
  EXPECT_EQ(intObtenerNumeroPalabras("GARCÍA\tLÓPEZ"), 1);
}

// Zero passes although it lies below the lower bound of 5, so a caller that needs an amount must
// test for zero itself.
TEST(ImporteEnRango, ZeroAlwaysPassesAndTheBoundsAreIncluded) {
  using decl::reglas::booImporteEnRango;
  const auto c = [](std::int64_t n) { return rt::Currency::fromLong(n); };
  EXPECT_TRUE(booImporteEnRango(c(0), c(5), c(10)));
  EXPECT_TRUE(booImporteEnRango(c(5), c(5), c(10)));
  EXPECT_TRUE(booImporteEnRango(c(10), c(5), c(10)));
  EXPECT_FALSE(booImporteEnRango(c(4), c(5), c(10)));
  EXPECT_FALSE(booImporteEnRango(c(11), c(5), c(10)));
}

// The control digits are weighted sums modulo 11. For 2100 and 0418 the sum is 95, which leaves 7,
// and 11 - 7 is 4; for 0200051332 it is 105, which leaves 6, and 11 - 6 is 5. Hence 45 passes and
// 44 does not.
TEST(CuentaBancaria, OnlyAnAccountThatPassesTheValidatorIsValid) {
  using decl::reglas::booValidarCuentaBancaria;
  EXPECT_TRUE(booValidarCuentaBancaria("2100", "0418", "45", "0200051332"));
  EXPECT_FALSE(booValidarCuentaBancaria("2100", "0418", "44", "0200051332"));
  // A part that is too long is refused, not cut to its first four digits.
  EXPECT_FALSE(booValidarCuentaBancaria("21000", "0418", "45", "0200051332"));
}

}  // namespace
}  // namespace decl_test
