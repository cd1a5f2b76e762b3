// Model 391: its object lists, the amount-size, no-activity, series,
// internet and variable-code rules and the activity rows, as tables of cases
// over a valid return that draws no finding.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/Actividades391.h"
#include "declarations/clsDeclaracion391.h"
#include "interfaces/clsGestorObjetos.h"
#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

using Valores = std::vector<std::pair<std::string, std::string>>;  // "OBJETO.PROPIEDAD", value
using Lista = std::vector<std::string>;

// Base fixture for the 391 tests: a return with one activity in row 1, whose amounts agree, so
// that a table row needs to name just its departures from it.
class Modelo391 : public EntornoDeclaracion {
 protected:
  void SetUp() override {
    Preparar("391");
    // The year is stored as a 32-bit integer while the other values are text, so the type is
    // spelled out instead of left to the literal.
    Poner("DECLARACION", "EJERCICIO", std::int32_t{2003});
    Poner("DECLARACION", "PERIODO", "0");
    Poner("DECLARANTE", "NIF", "12345678Z");
    Poner("DECLARANTE", "NOMBRE", "GARCIA LOPEZ JUAN");
    Poner("DECLARANTE", "PROVINCIA", "TOLMERA");
    // Four digits on purpose or not, this value is rewritten by the validation: it is padded with
    // zeros on the right to six digits, and findings quote it without its first digit, as 73100.
    Poner("DEC_391", "EPIGRAFE_1", "6731");
    Poner("DEC_391", "MODULO_1_1", "100");
    Poner("DEC_391", "IND_CORR_1", "1");
    // Accrued 10 less deductible 5 gives the result of 5 stored below. Clearing both quotas draws
    // the warnings 161 and 162.
    Poner("DEC_391", "CUOTA_DEVENG_RS_1", "10");
    Poner("DEC_391", "CUOTA_SOPORT_RS_1", "5");
    Poner("DEC_391", "RESULTADO", "5");
  }
  // The entries as "code type detail", the detail being what follows the
  // message text.
  Lista ConDetalle() const {
    // Many findings share a code and differ just in what they name, such as a box number or an
    // epigraph, so the 391 tables compare this text as well as the code.
    Lista v;
    for (const Entrada& e : Entradas()) {
      const std::string texto = Texto(e.codigo, e.tipo);
      // Strips the standard message when the entry begins with it and otherwise keeps the whole
      // text, so an unexpected message shows up in the comparison instead of being lost. An entry
      // for code 182 on box 98 becomes "182 GRV [98]". Blanks in the detail are kept, which is why
      // some agricultural rows expect "[ 12000]".
      const std::string detalle = e.texto.compare(0, texto.size(), texto) == 0 ? e.texto.substr(texto.size()) : e.texto;
      v.push_back(e.codigo + " " + e.tipo + (detalle.empty() ? "" : " [" + detalle + "]"));
    }
    return v;
  }
};

TEST_F(Modelo391, AValidReturnDrawsNoFindingAndStoresItsEpigraph) {
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty()) << testing::PrintToString(Codigos());
  // Validating also writes: 6731 is stored back as 673100. Later readers of the store therefore
  // see the padded epigraph and not what was entered.
  EXPECT_EQ(Leer("DEC_391", "EPIGRAFE_1").toString(), "673100");
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Modelo391, TenObjectsWithDec391AfterDec390) {
  // The order is part of the contract, since the box rows checked further down follow it. A new
  // object has to be placed here deliberately.
  const Lista esperado{"DEC_300",     "DEC_310",    "DEC_331",  "DEC_390", "DEC_391",
                       "DECLARACION", "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
  Lista claves;
  // Collections count from 1, so the loop runs up to and including Count().
  for (std::int32_t i = 1; i <= declaracion->Count(); ++i) claves.push_back(declaracion->KeyAt(i));
  EXPECT_EQ(claves, esperado);
  const rt::CollectionRef fic = rt::Collection::create();
  ASSERT_TRUE(modelo->booObtenerMAC_FIC(*almacen, declaracion, fic));
  const rt::CollectionRef filas = fic->Item("TABLA_PARTIDAS").toCollection();
  // Must hold before Item(1) is read below.
  ASSERT_GT(filas->Count(), 0);
  // The box rows begin with DECLARACION's.
  EXPECT_EQ(filas->Item(1).toCollection()->Item("PARTIDA").toLong(), 6501);
  // Object by object (thousands of the box code): DECLARACION first, then
  // the others in the list's order, DEC_391 right after DEC_390.
  std::vector<long> bloques;
  for (std::int32_t i = 1; i <= filas->Count(); ++i) {
    // Integer division leaves the thousands of the box code: 6501 gives 6.
    const long bloque = filas->Item(i).toCollection()->Item("PARTIDA").toLong() / 1000;
    // Just neighbouring repeats are merged, so a block that returns later is listed again. That is
    // how the 6 appears at both ends of the expected list: first for DECLARACION, then for objects
    // that come after DEC_391. Using a set would lose this order.
    if (bloques.empty() || bloques.back() != bloque) bloques.push_back(bloque);
  }
  EXPECT_EQ(bloques, (std::vector<long>{6, 1, 2, 3, 4, 5, 6})) << testing::PrintToString(bloques);
}

// A store that refuses to create DEC_391.
class AlmacenSinDec391 : public clsGestorObjetos {
 public:
  // Refuses one name and hands every other object to the real store, so the objects before DEC_391
  // are created in the normal way.
  bool booNuevoObjeto(const std::string& p_strObjeto, const rt::CollectionRef& p_colValores) override {
    if (p_strObjeto == "DEC_391") return false;
    return clsGestorObjetos::booNuevoObjeto(p_strObjeto, p_colValores);
  }
};

// Uses a plain test instead of the fixture because the store must be the refusing one from the
// start, with the installed objects loaded into it before booNuevo runs.
TEST(Modelo391Objetos, ARefusedDec391StopsTheRest) {
  AlmacenSinDec391 almacen;
  ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(almacen));
  clsDeclaracion391 clase;
  const rt::CollectionRef declaracion = rt::Collection::create();
  EXPECT_FALSE(clase.booNuevo(almacen, declaracion));
  Lista claves;
  for (std::int32_t i = 1; i <= declaracion->Count(); ++i) claves.push_back(declaracion->KeyAt(i));
  // Creation stops at the refusal without undoing what was done: the four objects before DEC_391
  // stay in the collection, and DECLARACION and those after it are not added.
  EXPECT_EQ(claves, (Lista{"DEC_300", "DEC_310", "DEC_331", "DEC_390"}));
}

struct Caso {
  const char* nombre;
  Valores valores;
  // Written in the form that ConDetalle produces; an entry without detail has no brackets.
  Lista entradas;  // "code type [detail]"
  bool valida;
};

class Reglas391 : public Modelo391, public testing::WithParamInterface<Caso> {};

// Runs the complete validation, so a row must list the findings of all rules its values touch, in
// the order they arise.
TEST_P(Reglas391, ReportsExactlyItsCodes) {
  PonerTodos(GetParam().valores);
  EXPECT_EQ(Validar(), GetParam().valida);
  EXPECT_EQ(ConDetalle(), GetParam().entradas);
  EXPECT_TRUE(cajas.boxes().empty());
}

// The size limit is eleven, without the sign: 99999999999 passes and twelve digits draw 182. The
// decimal point takes up a place too, since 123456789.12, eleven digits and a point, is refused
// while 12345678.1 passes. For a negative result, a series in row 12 of the received book is
// enough to avoid 172, but deductions with nothing in received row 1 still draw the warning 181.
// In the last row the province error 164 ends the run, so the variable code 2 adds no 377.
INSTANTIATE_TEST_SUITE_P(
    Reglas, Reglas391,
    // clang-format off
    testing::Values(
        Caso{"ElevenNinesPass", {{"DEC_391.CUOTA_IVA_DEVENGADO", "99999999999"}}, {}, true},
        Caso{"TwelveDigitsGiveTheBoxNumber", {{"DEC_391.CUOTA_IVA_DEVENGADO", "100000000000"}}, {"182 GRV [98]"},
             false},
        Caso{"NineDigitsAndTwoDecimals", {{"DEC_391.CUOTA_IVA_DEVENGADO", "123456789.12"}}, {"182 GRV [98]"}, false},
        Caso{"EightDigitsAndOneDecimal", {{"DEC_391.CUOTA_IVA_DEVENGADO", "12345678.1"}}, {}, true},
        Caso{"TheSignDoesNotCount", {{"DEC_391.RESULTADO", "-99999999999"}, {"FACTURAS.REC_SERIE_01", "R"}}, {},
             true},
        Caso{"NoActivityWarns",
             {{"DEC_391.EPIGRAFE_1", ""}, {"DEC_391.MODULO_1_1", ""}, {"DEC_391.IND_CORR_1", ""},
              {"DEC_391.CUOTA_DEVENG_RS_1", ""}, {"DEC_391.CUOTA_SOPORT_RS_1", ""}, {"DEC_391.RESULTADO", ""},
              {"DEC_391.EPIGRAFE_2", "   "}},
             {"076 AVI"}, true},
        // Findings of several rules come in the order the rules run: the
        // amount size first, the result length last.
        Caso{"FindingsInTheOrderOfTheRules",
             {{"DEC_391.EPIGRAFE_1", ""}, {"DEC_391.MODULO_1_1", ""}, {"DEC_391.IND_CORR_1", ""},
              {"DEC_391.CUOTA_DEVENG_RS_1", ""}, {"DEC_391.CUOTA_SOPORT_RS_1", ""}, {"DEC_391.RESULTADO", ""},
              {"DEC_391.A_DEVOLVER", "100000000000"}},
             {"182 GRV [108]", "076 AVI", "176 GRV"}, false},
        Caso{"NoActivityFlagWithTheFirstEpigraphOnly",
             {{"DEC_391.SIN_ACT", "S"}, {"DEC_391.MODULO_1_1", ""}, {"DEC_391.IND_CORR_1", ""},
              {"DEC_391.CUOTA_DEVENG_RS_1", ""}, {"DEC_391.CUOTA_SOPORT_RS_1", ""}, {"DEC_391.RESULTADO", ""}},
             {}, true},
        Caso{"NoActivityFlagWithRegularisation", {{"DEC_391.SIN_ACT", "S"}, {"DEC_391.REGUL_BIENES_INV", "1"}},
             {"078 GRV"}, false},
        Caso{"NegativeResultWithoutSeries", {{"DEC_391.RESULTADO", "-10"}}, {"172 GRV"}, false},
        Caso{"NegativeResultWithTheTwelfthReceivedSeries",
             {{"DEC_391.RESULTADO", "-10"}, {"FACTURAS.REC_SERIE_12", "R"}}, {}, true},
        Caso{"NegativeResultWithIssuedSeriesAndNoVat",
             {{"DEC_391.RESULTADO", "-10"}, {"FACTURAS.EMI_SERIE_07", "E"}}, {"180 AVI"}, true},
        Caso{"NegativeResultDeductionsWithoutFirstReceivedSeries",
             {{"DEC_391.RESULTADO", "-10"}, {"DEC_391.ADQ_IMP_ACT_FIJOS", "3"}, {"FACTURAS.REC_SERIE_02", "R"}},
             {"181 AVI"}, true},
        Caso{"VariableCodeTrimmed", {{"DEC_391.COD_VAR", " 2"}}, {"377 GRV"}, false},
        // The interest check runs only in internet mode.
        Caso{"InterestInPaperMode", {{"DEC_391.INTERESES_DEMORA_1", "0.01"}}, {}, true},
        Caso{"ProvinceOutsideTheTerritory", {{"DECLARANTE.PROVINCIA", "OTRA"}, {"DEC_391.COD_VAR", "2"}},
             {"164 GRV"}, false}),
    // clang-format on
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Epigraphs are padded to six digits and compared without the first: 1234 and 2234 both become
// 23400 and draw 057 even though their indices differ. For 67310 a different index makes the
// repeat acceptable, 1 against 1.25, while the same index draws 057. Agricultural codes keep their
// digits and are filled to five, so 12345.6 equals 123456 and 12 becomes 12000. Row 1 is exempt
// from some checks that row 2 must meet, such as 061, so moving a case to another row changes its
// codes.
INSTANTIATE_TEST_SUITE_P(
    Actividades, Reglas391,
    // clang-format off
    testing::Values(
        Caso{"LaterRowWithoutModules",
             {{"DEC_391.EPIGRAFE_2", "12345"}},
             {"053 GRV [23450]", "054 GRV [23450]", "058 GRV [23450]"}, false},
        Caso{"FirstRowIndexZeroOnlyWarns", {{"DEC_391.IND_CORR_1", ""}}, {"055 AVI [73100]"}, true},
        // Row 1 is exempt from 053 and 054; with no amount at all the
        // return only warns that it declares no activity.
        Caso{"FirstRowWithoutModules", {{"DEC_391.MODULO_1_1", ""}}, {"076 AVI"}, true},
        Caso{"RowTwoWithIndexOnePointThree",
             {{"DEC_391.EPIGRAFE_2", "12345"}, {"DEC_391.MODULO_1_2", "1"}, {"DEC_391.IND_CORR_2", "1.3"},
              {"DEC_391.CUOTA_DEVENG_RS_2", "1"}, {"DEC_391.CUOTA_SOPORT_RS_2", "1"}},
             {"058 GRV [23450]"}, false},
        Caso{"QuotasMissingWarn", {{"DEC_391.CUOTA_DEVENG_RS_1", ""}, {"DEC_391.CUOTA_SOPORT_RS_1", ""}},
             {"161 AVI [73100]", "162 AVI [73100]"}, true},
        Caso{"LettersOnlyThenNothingButNormalising",
             {{"DEC_391.EPIGRAFE_1", "ABC"}, {"DEC_391.EPIGRAFE_2", "12"}}, {"029 GRV [ABC]"}, false},
        Caso{"EmptyEpigraphWithAModule",
             {{"DEC_391.MODULO_7_3", "4"}}, {"095 GRV [Actividad 3 en régimen simplificado: epígrafe]"}, false},
        Caso{"EmptyEpigraphWithOnlyAQuota", {{"DEC_391.CUOTA_DEVENG_RS_3", "4"}}, {}, true},
        Caso{"EightDigitEpigraph", {{"DEC_391.EPIGRAFE_1", "12345678"}}, {"127 GRV [2345678]"}, false},
        Caso{"SevenDigitEpigraph", {{"DEC_391.EPIGRAFE_1", "1234567"}}, {}, true},
        Caso{"SeasonalRepeatWithAnotherIndex",
             {{"DEC_391.EPIGRAFE_1", "167310"}, {"DEC_391.EPIGRAFE_2", "267310"}, {"DEC_391.MODULO_1_2", "1"},
              {"DEC_391.IND_CORR_2", "1.25"},
              {"DEC_391.CUOTA_DEVENG_RS_2", "1"}, {"DEC_391.CUOTA_SOPORT_RS_2", "1"}},
             {}, true},
        Caso{"SeasonalRepeatWithTheSameIndex",
             {{"DEC_391.EPIGRAFE_1", "167310"}, {"DEC_391.EPIGRAFE_2", "167310"}, {"DEC_391.MODULO_1_2", "1"},
              {"DEC_391.IND_CORR_2", "1"}, {"DEC_391.CUOTA_DEVENG_RS_2", "1"}, {"DEC_391.CUOTA_SOPORT_RS_2", "1"}},
             {"057 GRV [67310]"}, false},
        Caso{"OrdinaryRepeatDifferingInTheSection",
             {{"DEC_391.EPIGRAFE_1", "1234"}, {"DEC_391.EPIGRAFE_2", "2234"}, {"DEC_391.MODULO_1_2", "1"},
              {"DEC_391.IND_CORR_2", "1.5"}, {"DEC_391.CUOTA_DEVENG_RS_2", "1"}, {"DEC_391.CUOTA_SOPORT_RS_2", "1"}},
             {"057 GRV [23400]"}, false},
        Caso{"MultiActivityRepeat",
             {{"DEC_391.EPIGRAFE_1", "168320"}, {"DEC_391.EPIGRAFE_2", "168320"}, {"DEC_391.MODULO_1_2", "1"},
              {"DEC_391.IND_CORR_2", "1.35"}, {"DEC_391.CUOTA_DEVENG_RS_2", "1"}, {"DEC_391.CUOTA_SOPORT_RS_2", "1"}},
             {}, true},
        Caso{"AgriculturalRepeatWithABlank",
             {{"DEC_391.EPI_ACT_1", "12"}, {"DEC_391.EPI_ACT_2", "12"}, {"DEC_391.EPI_ACT_3", "13"}},
             {"057 GRV [ 12000]"}, false},
        // Six digits are stored as they are (the five-digit fill only pads).
        Caso{"AgriculturalSixDigitRepeat", {{"DEC_391.EPI_ACT_1", "123456"}, {"DEC_391.EPI_ACT_2", "12345.6"}},
             {"057 GRV [ 123456]"}, false},
        Caso{"AgriculturalLetters", {{"DEC_391.EPI_ACT_1", "AB"}}, {"030 GRV [AB]"}, false},
        Caso{"VariasInRowOne", {{"DECLARACION.ACTIVIDAD_1", "VARIAS"}}, {"710 GRV"}, false},
        Caso{"VariasInRowThreePasses",
             {{"DECLARACION.ACTIVIDAD_3", "varias "}, {"DEC_391.CUOTA_AGF_REG_SIMPL_3", "7"}}, {}, true},
        Caso{"VariasInRowThreeWithIncome",
             {{"DECLARACION.ACTIVIDAD_3", "VARIAS"}, {"DEC_391.CUOTA_AGF_REG_SIMPL_3", "7"},
              {"DEC_391.VOL_INGR_ACT_3", "1"}},
             {"709 GRV"}, false},
        Caso{"RowTwoWithoutQuotaIndex",
             {{"DECLARACION.ACTIVIDAD_2", "Olivar"}, {"DEC_391.VOL_INGR_ACT_2", "1"},
              {"DEC_391.CUOTA_DEVENG_AG_2", "1"}, {"DEC_391.CUOTA_SOPORT_AG_2", "1"}},
             {"061 GRV [Olivar]"}, false},
        Caso{"RowOneWithoutQuotaIndexIsExempt",
             {{"DECLARACION.ACTIVIDAD_1", "Olivar"}, {"DEC_391.VOL_INGR_ACT_1", "1"},
              {"DEC_391.CUOTA_DEVENG_AG_1", "1"}, {"DEC_391.CUOTA_SOPORT_AG_1", "1"}},
             {}, true},
        Caso{"AmountsWithoutActivityText", {{"DEC_391.VOL_INGR_ACT_2", "1"}}, {"062 GRV"}, false}),
    // clang-format on
    [](const auto& caso) { return std::string(caso.param.nombre); });

// The smallest interest, 0.01, is enough for 174. The province OTRA would draw 164 in paper mode,
// and its absence shows that nothing runs after the failed internet rule.
TEST_F(Modelo391, InternetRuleRunsFirstAndAlone) {
  Parametros("envio.zip");
  PonerTodos({{"DEC_391.INTERESES_DEMORA_1", "0.01"}, {"DECLARANTE.PROVINCIA", "OTRA"}});
  EXPECT_FALSE(Validar());
  EXPECT_EQ(Codigos(), (Lista{"174 GRV"}));
}

// The blank before the 1 keeps it from matching, so the interest in the second field goes without
// a finding. In paper mode the code is trimmed, and " 2" draws 377.
TEST_F(Modelo391, InternetRuleTakesTheVariableCodeUntrimmed) {
  Parametros("envio.zip");
  PonerTodos({{"DEC_391.COD_VAR", " 1"}, {"DEC_391.INTERESES_DEMORA_2", "3"}, {"DECLARACION.COMPLEM", "S"}});
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty()) << testing::PrintToString(Codigos());
}

TEST_F(Modelo391, AMissingMandatoryDeclarantValueStopsEverything) {
  // The twelve-digit amount would draw 182 by itself. It is missing from the expected list because
  // the lack of a name ends the run before the amount rule.
  PonerTodos({{"DECLARANTE.NOMBRE", ""}, {"DEC_391.CUOTA_IVA_DEVENGADO", "100000000000"}});
  EXPECT_FALSE(Validar());
  // Asserted, not just expected, because the next line reads the first element.
  ASSERT_EQ(Codigos().size(), 1u);
  EXPECT_EQ(Codigos()[0], "095 GRV");
}

// Rules called on their own with one value whose read faults: the fault is
// shown under the rule's title and fails it; the value counts as zero.
struct FalloRegla {
  const char* nombre;
  const char* propiedad;  // of DEC_391
  Valores valores;
  Lista entradas;
  // Serves twice: Correr picks the rule to call by this text, and the first box must carry the
  // same title.
  const char* titulo;
};

class Fallos391 : public Modelo391, public testing::WithParamInterface<FalloRegla> {
 protected:
  // Calls one rule without the rest of Validar, so neither the codes nor the boxes of other rules
  // can mix with the result.
  bool Correr(const std::string& titulo) {
    const decl::Ambito a{*almacen, declaracion, errores, *modelo, 0};
    // The titles are compared as exact text, accents included. One that matches neither test falls
    // through to the agricultural rule, so a misspelt title in the table runs the wrong rule
    // instead of reporting an unknown one.
    if (titulo == "booFacturasCorrectas391")
      return static_cast<clsDeclaracion391&>(*modelo).booFacturasCorrectas391(*almacen, declaracion, errores);
    if (titulo == "Validar Actividades en Régimen Simplificado")
      return decl::modelo391::booValidarActividadesRegimenSimplificado(a);
    return decl::modelo391::booValidarActividadesAgricolas(a);
  }
};

TEST_P(Fallos391, AReadFaultCountsAsZero) {
  const FalloRegla& f = GetParam();
  PonerTodos(f.valores);
  // Set after the values are stored, so the fault affects the rule's reading and not the
  // preparation of the row.
  almacen->falla("DEC_391", f.propiedad);
  // The false return is expected in every row, also where no finding is listed, because a read
  // fault fails the rule.
  EXPECT_FALSE(Correr(f.titulo));
  EXPECT_EQ(ConDetalle(), f.entradas);
  ASSERT_FALSE(cajas.boxes().empty());
  // The first box is enough here, since a single rule was run.
  EXPECT_EQ(cajas.boxes().front().title, f.titulo);
}

// In the VAT row both books have a first series, so 172 and 181 do not arise and what remains is
// 180, the warning for issued series without a VAT amount. In the last row IND_CUOTA_2 is filled,
// so the 061 comes from the income volume and not from a missing index.
INSTANTIATE_TEST_SUITE_P(
    Lecturas, Fallos391,
    testing::Values(
        // The result stays zero: nothing more is examined.
        FalloRegla{
            "ResultNotExamined", "RESULTADO", {{"DEC_391.ADQ_IMP_ACT_FIJOS", "3"}}, {}, "booFacturasCorrectas391"},
        FalloRegla{"VatAmountCountsAsZero",
                   "IVA_DED_OPER_INT",
                   {{"DEC_391.RESULTADO", "-10"}, {"FACTURAS.EMI_SERIE_01", "E"}, {"FACTURAS.REC_SERIE_01", "R"}},
                   {"180 AVI"},
                   "booFacturasCorrectas391"},
        // A fault in row 1 fails the rule: row 1 and row 2 are only
        // normalised (row 2 would draw 053, 054 and 058).
        FalloRegla{"AFaultLeavesTheRowsOnlyNormalised",
                   "IND_CORR_1",
                   {{"DEC_391.EPIGRAFE_2", "12345"}},
                   {},
                   "Validar Actividades en Régimen Simplificado"},
        // Every agricultural row runs all its steps: the income volume
        // stays zero, so row 2 draws 061.
        FalloRegla{"IncomeVolumeCountsAsZero",
                   "VOL_INGR_ACT_2",
                   {{"DECLARACION.ACTIVIDAD_2", "Olivar"},
                    {"DEC_391.IND_CUOTA_2", "1"},
                    {"DEC_391.CUOTA_DEVENG_AG_2", "1"},
                    {"DEC_391.CUOTA_SOPORT_AG_2", "1"}},
                   {"061 GRV [Olivar]"},
                   "Validar Actividades agrícolas, ganaderas y forestales"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// When the no-activity flag cannot be read, the rule does not treat the return as exempt: it goes
// on to look for a series and reports 172, since none was entered.
TEST_F(Modelo391, AFaultInTheSeriesConditionStartsTheSearch) {
  almacen->falla("DEC_391", "SIN_ACT");
  PonerTodos({{"DEC_391.RESULTADO", "-10"}});
  EXPECT_FALSE(Validar());
  bool serie = false;
  // Searches for 172 instead of comparing the whole list, because other rules also read SIN_ACT
  // and may add their own findings.
  for (const std::string& c : Codigos()) serie = serie || c == "172 GRV";
  EXPECT_TRUE(serie) << testing::PrintToString(Codigos());
}

}  // namespace
}  // namespace decl_test
