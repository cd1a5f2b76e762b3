// The agricultural, income, VAT, result, no-activity and total-debt rules of
// model 310, each as a table of cases over a return that otherwise passes.
#include "declarations/Reglas310.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/declarations/Entorno310.h"

namespace modelo310_test {
namespace {

using ::testing::ElementsAre;
using V = std::vector<std::string>;
// Property and amount pairs of DEC_310.
using Importes = std::vector<std::pair<const char*, const char*>>;

// Tests each rule by changing a few amounts of a valid return, validating all of it and looking
// only at the codes of the rule in question. The filter matters because one changed amount can
// also trigger other rules, whose entries would otherwise break the comparison. Caso serves the
// tables that only change amounts; tests that also set a flag or a text repeat its steps
// themselves: Reiniciar, then the changes, then ValidarDeclaracion. The return stays in the
// fixture afterwards, so a test can validate it again to check the overall result.
class Reglas310 : public Entorno310 {
 protected:
  // Sets the amounts on a fresh copy of the valid return, validates, and
  // gives the entries with one of `codigos`.
  V Caso(const Importes& importes, const V& codigos) {
    // Without this, amounts of the previous case would leak into the next, since one test runs
    // many cases on the same fixture.
    Reiniciar();
    for (const auto& [propiedad, importe] : importes) Poner(propiedad, importe);
    ValidarDeclaracion();
    return Codigos(codigos);
  }
  // The 21 amounts that show activity, and the quota of earlier periods, to 0.
  void SinImportes() {
    // Writes on the current return without resetting it. Call it after Reiniciar and before
    // setting the amounts of a case, or it wipes them. RES_COMPENSAR is not among these amounts
    // and keeps its value.
    for (const char* p : {"INGR_EPI_1",      "INGR_EPI_2",      "INGR_EPI_3",      "INGR_EPI_4",        "INGR_EPI_5",
                          "INGR_EPI_6",      "INGR_ACT_1",      "INGR_ACT_2",      "INGR_ACT_3",        "TOT_INGR_CTA",
                          "ADQ_INTR_BIENES", "TRANS_ACT_FIJOS", "IVA_DEV_SUJ_PAS", "TOT_IVA_DEV_SIMP",  "IVA_DEDUCIBLE",
                          "RES_REG_SIMPL",   "CUOTA_IVA_DEV",   "CUOTA_IVA_DEDU",  "CUOTA_RES_REG_GEN", "RES_INGRESAR",
                          "ENTREGAS_INTRA",  "CUOTA_COMPENSAR", "TOTAL_DEUDA"})
      Poner(p, "0");
  }
};

TEST_F(Reglas310, ActividadesAgricolas) {
  // One of the three activity rows of the return; the n in the property names is the row number,
  // from 1 to 3.
  struct Fila {
    const char* actividad;
    const char* ingresos;    // INGR_TRIM_n
    const char* indice;      // IND_CUOTA_n
    const char* porcentaje;  // PORCEN_ACT_n
    const char* ingreso;     // INGR_ACT_n
  };
  // `filas` must hold exactly three rows, because the loop below indexes it from 0 to 2 without a
  // check.
  struct Prueba {
    const char* nombre;
    std::vector<Fila> filas;
    V codigos;
  };
  const Fila vacia{"", "0", "0", "0", "0"};
  // A row with an amount but a blank description gives "062". The text VARIAS, in any case and
  // with blanks around it, is accepted only in the third row, with an amount in INGR_ACT and
  // neither income nor index; otherwise the third row gives "709" and the first two give "710". A
  // finding in an earlier row turns a good third row into "710" as well: income of 100 without
  // description in row 1 gives "062" and then "710". A text that only starts with VARIAS is an
  // ordinary description.
  const std::vector<Prueba> casos{
      {"nada", {vacia, vacia, vacia}, {}},
      {"importe sin descripción", {vacia, {"  ", "0", "0", "0", "5"}, vacia}, {"062 GRV"}},
      {"descripción con importes", {{"OLIVAR", "100", "0.5", "10", "5"}, vacia, vacia}, {}},
      {"varias en la tercera", {vacia, vacia, {" varias ", "0", "0", "0", "5"}}, {}},
      {"varias tras dos descritas",
       {{"OLIVAR", "1", "1", "1", "1"}, {"VIÑA", "1", "1", "1", "1"}, {"VARIAS", "0", "0", "0", "5"}},
       {}},
      {"varias con ingresos", {vacia, vacia, {"VARIAS", "100", "0", "0", "5"}}, {"709 GRV"}},
      {"varias con índice", {vacia, vacia, {"VARIAS", "0", "0.5", "0", "5"}}, {"709 GRV"}},
      {"varias sin importes", {vacia, vacia, {"VARIAS", "0", "0", "0", "0"}}, {"709 GRV"}},
      {"varias en la primera", {{"VARIAS", "0", "0", "0", "5"}, vacia, vacia}, {"710 GRV"}},
      {"varias en la segunda", {vacia, {"Varias", "0", "0", "0", "5"}, vacia}, {"710 GRV"}},
      {"varias tras un hallazgo",
       {{"", "100", "0", "0", "0"}, vacia, {"VARIAS", "0", "0", "0", "5"}},
       {"062 GRV", "710 GRV"}},
      {"empieza por varias", {{"VARIAS Y OTRAS", "100", "1", "1", "1"}, vacia, vacia}, {}},
  };
  for (const Prueba& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reiniciar();
    for (int n = 1; n <= 3; ++n) {
      const Fila& f = c.filas[n - 1];
      const std::string s = std::to_string(n);
      // The description belongs to DECLARACION, so the object is named here; the amounts below go
      // to DEC_310.
      Poner("DECLARACION", "ACTIVIDAD_" + s, std::string(f.actividad));
      Poner("INGR_TRIM_" + s, f.ingresos);
      Poner("IND_CUOTA_" + s, f.indice);
      Poner("PORCEN_ACT_" + s, f.porcentaje);
      Poner("INGR_ACT_" + s, f.ingreso);
    }
    ValidarDeclaracion();
    EXPECT_EQ(Codigos({"062", "709", "710"}), c.codigos);
  }
}

// "063" warns when the total is 0 although some epigraph or activity row has an amount. The valid
// return has one in INGR_EPI_1, so clearing only the total is enough to trigger it, and clearing
// both removes it. The other cases move the amount to another row to show that those rows count
// too.
TEST_F(Reglas310, TotalIngresoACuenta) {
  // A warning only: the return still passes.
  EXPECT_EQ(Caso({{"TOT_INGR_CTA", "0"}}, {"063"}), V{"063 AVI"});
  // Caso drops the result of the validation, so the return it left is validated again to see that
  // it passes.
  EXPECT_TRUE(ValidarDeclaracion());
  EXPECT_EQ(Caso({{"TOT_INGR_CTA", "0"}, {"INGR_EPI_1", "0"}, {"INGR_EPI_4", "5"}}, {"063"}), V{"063 AVI"});
  EXPECT_EQ(Caso({{"TOT_INGR_CTA", "0"}, {"INGR_ACT_3", "5"}}, {"063"}), V{"063 AVI"});
  EXPECT_EQ(Caso({{"TOT_INGR_CTA", "7"}}, {"063"}), V{});  // differs from the rows: not tested
  EXPECT_EQ(Caso({{"TOT_INGR_CTA", "7"}, {"INGR_EPI_1", "0"}}, {"063"}), V{});
  EXPECT_EQ(Caso({{"TOT_INGR_CTA", "0"}, {"INGR_EPI_1", "0"}}, {"063"}), V{});
}

// "064" is a zero total with some part given, and "065" a total with all four parts zero. "066"
// needs all four parts to have the sign opposite to the total, so a single zero or a single part
// of the same sign avoids it: 10 against -1, -1, -1 and 0 gives nothing. Parts of 3 add up to 12
// and still pass with a total of 10.
TEST_F(Reglas310, SignosDelTotalDeIvaDevengado) {
  struct Prueba {
    const char* total;
    const char* partes[4];  // TOT_INGR_CTA, ADQ_INTR_BIENES, TRANS_ACT_FIJOS, IVA_DEV_SUJ_PAS
    V codigos;
  };
  const std::vector<Prueba> casos{
      {"0", {"0", "0", "0", "0"}, {}},
      {"0", {"0", "0", "5", "0"}, {"064 AVI"}},
      {"10", {"0", "0", "0", "0"}, {"065 AVI"}},
      {"10", {"-1", "-1", "-1", "-1"}, {"066 GRV"}},
      {"10", {"-1", "-1", "-1", "0"}, {}},
      {"10", {"-1", "2", "-1", "-1"}, {}},
      {"-10", {"1", "1", "1", "1"}, {"066 GRV"}},
      {"-10", {"1", "1", "0", "1"}, {}},
      {"-10", {"-1", "-1", "-1", "-1"}, {}},
      {"10", {"3", "3", "3", "3"}, {}},  // never compared with the sum
  };
  for (const Prueba& c : casos) {
    // The rows have no name, so the trace is built from their values to tell which one failed.
    SCOPED_TRACE(std::string(c.total) + "|" + c.partes[0] + "|" + c.partes[1] + "|" + c.partes[2] + "|" + c.partes[3]);
    EXPECT_EQ(Caso({{"TOT_IVA_DEV_SIMP", c.total},
                    {"TOT_INGR_CTA", c.partes[0]},
                    {"ADQ_INTR_BIENES", c.partes[1]},
                    {"TRANS_ACT_FIJOS", c.partes[2]},
                    {"IVA_DEV_SUJ_PAS", c.partes[3]}},
                   {"064", "065", "066"}),
              c.codigos);
  }
}

// The amounts are tested only for being zero or not, never for the subtraction. A result of 0 with
// 5 accrued and 5 deductible is warned with "068" although 5 - 5 is 0, and a result of 7 passes
// although 10 - 5 is 5. "067" is the reverse: a result with both amounts zero.
TEST_F(Reglas310, ResultadoDelRegimenSimplificado) {
  struct Prueba {
    const char* resultado;
    const char* devengado;
    const char* deducible;
    V codigos;
  };
  for (const Prueba& c : std::vector<Prueba>{{"0", "0", "5", {"068 AVI"}},
                                             {"0", "5", "5", {"068 AVI"}},
                                             {"7", "0", "0", {"067 AVI"}},
                                             {"7", "10", "5", {}},
                                             {"0", "0", "0", {}}}) {
    SCOPED_TRACE(std::string(c.resultado) + "|" + c.devengado + "|" + c.deducible);
    EXPECT_EQ(Caso({{"RES_REG_SIMPL", c.resultado}, {"TOT_IVA_DEV_SIMP", c.devengado}, {"IVA_DEDUCIBLE", c.deducible}},
                   {"067", "068"}),
              c.codigos);
  }
}

// "220" warns when some but not all of base, rate and quota are given. "071" joins it when the
// rate is the missing one, so 100, 0 and 0 gives both. With all three given, "070" is an error if
// base and quota differ in sign; two negatives agree and pass.
TEST_F(Reglas310, IvaDevengadoPorArrendamiento) {
  struct Prueba {
    const char* base;
    const char* tipo;
    const char* cuota;
    V codigos;
  };
  for (const Prueba& c : std::vector<Prueba>{{"100", "0", "0", {"220 AVI", "071 AVI"}},
                                             {"100", "16", "0", {"220 AVI"}},
                                             {"0", "16", "16", {"220 AVI"}},
                                             {"0", "0", "16", {"220 AVI", "071 AVI"}},
                                             {"100", "16", "-16", {"070 GRV"}},
                                             {"-100", "16", "16", {"070 GRV"}},
                                             {"-100", "16", "-16", {}},
                                             {"100", "16", "16", {}},
                                             {"100", "16", "5", {}},  // not compared with base times rate
                                             {"0", "0", "0", {}}}) {
    SCOPED_TRACE(std::string(c.base) + "|" + c.tipo + "|" + c.cuota);
    EXPECT_EQ(Caso({{"BASE_IMP", c.base}, {"TIPO", c.tipo}, {"CUOTA_IVA_DEV", c.cuota}}, {"220", "070", "071"}),
              c.codigos);
  }
  // Warnings only: the declaration does not fail on them.
  Caso({{"BASE_IMP", "100"}, {"CUOTA_IVA_DEV", "0"}, {"CUOTA_RES_REG_GEN", "0"}}, {});
  // The call above asks for no codes because only its effect is wanted: it leaves the changed
  // return in the fixture for this check.
  EXPECT_TRUE(ValidarDeclaracion());
}

// One code covers both directions: a result without either quota, and a quota without a result.
// Equality is not tested here either.
TEST_F(Reglas310, ResultadoDelArrendamiento) {
  struct Prueba {
    const char* resultado;
    const char* devengada;
    const char* deducible;
    V codigos;
  };
  for (const Prueba& c : std::vector<Prueba>{{"5", "0", "0", {"073 AVI"}},
                                             {"0", "5", "0", {"073 AVI"}},
                                             {"0", "0", "5", {"073 AVI"}},
                                             {"5", "5", "0", {}},
                                             {"0", "0", "0", {}}}) {
    SCOPED_TRACE(std::string(c.resultado) + "|" + c.devengada + "|" + c.deducible);
    EXPECT_EQ(
        Caso({{"CUOTA_RES_REG_GEN", c.resultado}, {"CUOTA_IVA_DEV", c.devengada}, {"CUOTA_IVA_DEDU", c.deducible}},
             {"073"}),
        c.codigos);
  }
}

// The valid return already has an amount in RES_INGRESAR, so adding RES_COMPENSAR is enough for
// "074", and the cases that want no result to pay must clear it. "075" warns when neither is given
// although the simplified result, the general result or the quota of earlier periods has an
// amount. When that quota is the only one of the three, "076" comes as well, unless SIN_ACT is
// set.
TEST_F(Reglas310, ResultadoACompensarOIngresar) {
  struct Prueba {
    const char* nombre;
    Importes importes;
    bool sinActividad;
    V codigos;
  };
  const std::vector<Prueba> casos{
      {"ambos", {{"RES_COMPENSAR", "5"}}, false, {"074 GRV"}},
      {"a compensar", {{"RES_COMPENSAR", "5"}, {"RES_INGRESAR", "0"}, {"TOTAL_DEUDA", "0"}}, false, {}},
      {"ninguno con resultado", {{"RES_INGRESAR", "0"}}, false, {"075 AVI"}},
      {"ninguno con resultado general",
       {{"RES_INGRESAR", "0"}, {"RES_REG_SIMPL", "0"}, {"CUOTA_RES_REG_GEN", "5"}},
       false,
       {"075 AVI"}},
      {"solo cuotas anteriores",
       {{"RES_INGRESAR", "0"}, {"RES_REG_SIMPL", "0"}, {"CUOTA_COMPENSAR", "5"}},
       false,
       {"075 AVI", "076 AVI"}},
      {"solo cuotas anteriores, sin actividad",
       {{"RES_INGRESAR", "0"}, {"RES_REG_SIMPL", "0"}, {"CUOTA_COMPENSAR", "5"}},
       true,
       {"075 AVI"}},
      {"nada", {{"RES_INGRESAR", "0"}, {"RES_REG_SIMPL", "0"}}, false, {}},
  };
  for (const Prueba& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reiniciar();
    // The flag is a boolean and does not fit in the pairs of Caso, so the steps are written out
    // here.
    Poner("SIN_ACT", c.sinActividad);
    for (const auto& [propiedad, importe] : c.importes) Poner(propiedad, importe);
    ValidarDeclaracion();
    EXPECT_EQ(Codigos({"074", "075", "076"}), c.codigos);
  }
}

// The declaration without activity, and the two "076" checks: a return that
// meets both gets the warning from each.
TEST_F(Reglas310, SinActividadYLosDosAvisos076) {
  // Covers the four combinations that matter: flag set or not, with amounts or without.
  struct Prueba {
    const char* nombre;
    bool sinActividad;
    const char* cuotaAnterior;
    const char* actividad;
    const char* importe;  // the one amount of activity given, or nullptr
    V codigos;
  };
  // A described activity takes away one of the two "076" warnings, so one check accepts the
  // description as activity and the other does not. It is not an amount, though: the flag with
  // only a description gives no "078", while the flag with ENTREGAS_INTRA of 3 does.
  const std::vector<Prueba> casos{
      {"nada y sin marcar", false, "0", "", nullptr, {"076 AVI", "076 AVI"}},
      {"solo cuotas anteriores", false, "5", "", nullptr, {"076 AVI", "076 AVI"}},
      {"cuotas anteriores y actividad descrita", false, "5", "OLIVAR", nullptr, {"076 AVI"}},
      {"solo actividad descrita", false, "0", "OLIVAR", nullptr, {"076 AVI"}},
      {"marcada con entregas intracomunitarias", true, "0", "", "ENTREGAS_INTRA", {"078 GRV"}},
      {"marcada con actividad descrita", true, "0", "OLIVAR", nullptr, {}},
      {"marcada sin nada", true, "0", "", nullptr, {}},
      {"con importes", false, "0", "", "IVA_DEDUCIBLE", {}},
  };
  for (const Prueba& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reiniciar();
    // Must come before the settings below, because it also clears CUOTA_COMPENSAR and the amount
    // named in `importe`.
    SinImportes();
    Poner("SIN_ACT", c.sinActividad);
    Poner("CUOTA_COMPENSAR", c.cuotaAnterior);
    Poner("DECLARACION", "ACTIVIDAD_2", std::string(c.actividad));
    if (c.importe != nullptr) Poner(c.importe, "3");
    ValidarDeclaracion();
    EXPECT_EQ(Codigos({"076", "078"}), c.codigos);
  }
}

// A fault while the amounts are scanned counts as amounts present.
TEST_F(Reglas310, UnFalloAlRecorrerLosImportesCuentaComoImportes) {
  SinImportes();
  Poner("SIN_ACT", true);
  almacen->falla("DEC_310", "TOT_IVA_DEV_SIMP");  // exempt from the sign check, so the rules run
  EXPECT_FALSE(ValidarDeclaracion());
  // With the flag set and all amounts zero there would be no entry, as in the "marcada sin nada"
  // case above, so this "078" comes from the fault alone.
  EXPECT_EQ(Codigos({"076", "078"}), V{"078 GRV"});
  // Only the presence of these two boxes is asked for, since other rules that read the same amount
  // may show theirs too.
  EXPECT_THAT(cajas.titles(), ::testing::Contains("Validar declaración Sin Actividad"));
  EXPECT_THAT(cajas.titles(), ::testing::Contains("Validar Total IVA Devengado"));
}

// "079" warns of a result to pay without a total debt; "100" is an error for a total debt beside a
// result to compensate. Clearing the debt in the second situation leaves nothing to report.
TEST_F(Reglas310, TotalDeudaTributaria) {
  EXPECT_EQ(Caso({{"TOTAL_DEUDA", "0"}}, {"079", "100"}), V{"079 AVI"});
  EXPECT_EQ(Caso({{"RES_COMPENSAR", "5"}, {"RES_INGRESAR", "0"}}, {"079", "100"}), V{"100 GRV"});
  EXPECT_EQ(Caso({{"RES_COMPENSAR", "5"}, {"RES_INGRESAR", "0"}, {"TOTAL_DEUDA", "0"}}, {"079", "100"}), V{});
  EXPECT_EQ(Caso({}, {"079", "100"}), V{});
  // Both results given: "074" and, with a total debt, "100".
  EXPECT_EQ(Caso({{"RES_COMPENSAR", "5"}}, {"074", "079", "100"}), (V{"074 GRV", "100 GRV"}));
}

// The limit is ten whole digits: 9999999999.99 is the largest amount that passes, and one cent
// more gives "176".
TEST_F(Reglas310, ResultadoDemasiadoLargoParaElCodigoDeBarras) {
  EXPECT_EQ(Caso({{"TOTAL_DEUDA", "9999999999.99"}}, {"176"}), V{});
  EXPECT_EQ(Caso({{"TOTAL_DEUDA", "10000000000"}}, {"176"}), V{"176 GRV"});
  // Offset results count as 0.
  EXPECT_EQ(Caso({{"TOTAL_DEUDA", "10000000000"}, {"RES_COMPENSAR", "5"}}, {"176"}), V{});
}

}  // namespace
}  // namespace modelo310_test
