// The simplified-regime activity rows of model 310: normalisation and
// write-back of the epigraphs, the checks of each row, repeated epigraphs,
// the catch-all epigraph of row 5 and the sixth row.
#include "declarations/Epigrafes310.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/declarations/Entorno310.h"

namespace modelo310_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using V = std::vector<std::string>;

// The codes the activity rule reports.
const V kCodigosActividad{"029", "095", "707", "127", "053", "054", "102", "055", "056", "058", "057", "708", "060"};

// Runs the whole declaration check but looks only at the activity codes, so entries of other rules
// do not disturb the comparisons made with Actividad.
class Actividades310 : public Entorno310 {
 protected:
  // Does not clear errores first: a test that calls it again must do so itself, or the earlier
  // codes are counted once more.
  V Actividad() {
    ValidarDeclaracion();
    return Codigos(kCodigosActividad);
  }
};

TEST(ListasEpigrafes310, CodigosEnSuOrden) {
  const decl::EpigrafesRegimenSimplificado listas;
  // ElementsAre fixes content and order alike, so adding or moving a code in the list fails here.
  EXPECT_THAT(listas.colEpigrafesVariasActividades(), ElementsAre("45300", "68320", "69190", "72200"));
  EXPECT_THAT(listas.colEpigrafesTemporada(), ElementsAre("64460", "67140", "67150", "67310", "67320", "67500", "67510",
                                                          "67520", "67600", "68100", "68200", "68300", "68310"));
}

TEST(ListasEpigrafes310, ElCodigoEsElEpigrafeSinSuPrimeraCifra) {
  const decl::EpigrafesRegimenSimplificado listas;
  // Dropping the first digit of 145300 leaves 45300, which is listed; 945300 leaves the same code
  // and is accepted too.
  EXPECT_TRUE(listas.booEsEpigrafeVariasActividades("145300"));
  EXPECT_TRUE(listas.booEsEpigrafeVariasActividades("945300"));
  EXPECT_FALSE(listas.booEsEpigrafeVariasActividades("453000"));   // code 53000
  EXPECT_FALSE(listas.booEsEpigrafeVariasActividades("1453000"));  // code of six digits
  EXPECT_FALSE(listas.booEsEpigrafeVariasActividades(""));
  EXPECT_TRUE(listas.booEsEpigrafeDeTemporada("268310"));
  EXPECT_FALSE(listas.booEsEpigrafeDeTemporada("145300"));
}

TEST(ListasEpigrafes310, RepeticionDeTemporada) {
  const decl::EpigrafesRegimenSimplificado listas;
  using R = decl::EpigrafesRegimenSimplificado::RegistroTemporada;
  const std::vector<R> registros{{"167310", C("1")}, {"167310", C("1.25")}};
  // False means the row repeats a recorded one: 167310 is already there with index 1 and with
  // 1.25, while 1.35 below is new and gives true.
  EXPECT_FALSE(listas.booPrefijoEpigrafeTemporada("167310", registros, C("1")));
  EXPECT_FALSE(listas.booPrefijoEpigrafeTemporada("167310", registros, C("1.25")));
  EXPECT_TRUE(listas.booPrefijoEpigrafeTemporada("167310", registros, C("1.35")));
  EXPECT_TRUE(listas.booPrefijoEpigrafeTemporada("267310", registros, C("1")));  // another epigraph
  EXPECT_FALSE(listas.booPrefijoEpigrafeTemporada("145300", {}, C("1")));        // not seasonal
}

// Normalisation: what is written back and how the row then counts.
TEST_F(Actividades310, NormalizacionYEscritura) {
  struct Caso {
    const char* leido;
    const char* escrito;
    V codigos;
    V detalles;
  };
  // Points, hyphens and spaces go, and short numbers are filled with zeros on the right to six
  // digits: "16.58" becomes 1658, then 165800. Seven digits are kept and give 127. A text that is
  // no number is written back untouched, blanks included, though its detail is trimmed.
  const std::vector<Caso> casos{
      {"16.58", "165800", {}, {}},
      {" 1-6 5 9 4 ", "165940", {}, {}},
      {"1659401", "1659401", {"127 GRV"}, {"1659401"}},
      {" ABC ", " ABC ", {"029 GRV"}, {"ABC"}},
      // A single zero is written back as six zeros and counts as no epigraph.
      {"0", "000000", {"095 GRV"}, {"Actividad 2 en régimen simplificado: epígrafe"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.leido);
    // Without a fresh declaration, the row and the entries of the previous case would leak into
    // this one.
    Reiniciar();
    Fila(2, c.leido);
    EXPECT_EQ(Actividad(), c.codigos);
    EXPECT_EQ(Valor("DEC_310", "EPIGRAFE_2"), c.escrito);
    // Detalles is not filtered by code, so this also shows that no other rule reported anything.
    EXPECT_EQ(Detalles(), c.detalles);
  }
}

TEST_F(Actividades310, FilaSinEpigrafe) {
  // With no epigraph and every amount zero the row counts as unused.
  Fila(2, "", "0", "0", "0", "0");
  EXPECT_THAT(Actividad(), IsEmpty());
  // One module other than zero is enough to make the missing epigraph an error.
  Poner("MODULO_4_2", "1");
  EXPECT_THAT(Actividad(), ElementsAre("095 GRV"));
}

TEST_F(Actividades310, ComprobacionesDeUnaFila) {
  struct Caso {
    int fila;
    const char* modulo1;
    const char* indice;
    const char* porcentaje;
    const char* ingreso;
    V codigos;
  };
  // Covers both sides of each limit: module 1 passes at 15 and gives 056 at 15.5; indices 1, 1.25,
  // 1.35 and 1.5 pass while 1.3 gives 058. Index 0 in row 2 gives 055 as well as 058.
  const std::vector<Caso> casos{
      {2, "2", "1", "4", "100", {}},
      {1, "0", "0", "0", "0", {}},  // row 1 without modules: no 053, 054
      {2, "0", "1", "4", "100", {"053 GRV", "054 GRV"}},
      {2, "2", "1", "4", "0", {"102 GRV"}},
      {2, "2", "1", "0", "100", {"055 AVI"}},
      {1, "2", "0", "4", "100", {"055 AVI"}},  // row 1 is never tested for 058
      {2, "15", "1", "4", "100", {}},
      {2, "15.5", "1", "4", "100", {"056 AVI"}},
      {2, "2", "1.35", "4", "100", {}},
      {2, "2", "1.25", "4", "100", {}},
      {2, "2", "1.5", "4", "100", {}},
      {2, "2", "1.3", "4", "100", {"058 GRV"}},
      {2, "2", "0", "4", "100", {"055 AVI", "058 GRV"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.fila) + "|" + c.modulo1 + "|" + c.indice + "|" + c.porcentaje + "|" + c.ingreso);
    Reiniciar();
    // Row 2 is emptied before the case is written, so a case for row 1 runs alone; the other order
    // would wipe the cases for row 2. Fila fills in default amounts even for an empty epigraph,
    // hence the four zeros after it.
    Fila(2, "");
    Poner("MODULO_1_2", "0");
    Poner("IND_CORR_2", "0");
    Poner("PORCEN_EPI_2", "0");
    Poner("INGR_EPI_2", "0");
    Fila(c.fila, "165940", c.modulo1, c.indice, c.porcentaje, c.ingreso);
    EXPECT_EQ(Actividad(), c.codigos);
  }
}

TEST_F(Actividades310, TrasUnErrorLasFilasSiguientesSoloSeNormalizan) {
  // The faulty row is still checked to its end and gives all three codes. Without modules, index 0
  // leads to 058 but not to 055.
  Fila(3, "1.6.7", "0", "0", "4", "100");  // 053, 054, 058
  Fila(4, "1.2.3", "0", "1.3", "4", "0");  // would give more
  PonerTexto("EPIGRAFE_6", " 2.2 ");       // would give 060
  EXPECT_THAT(Actividad(), ElementsAre("053 GRV", "054 GRV", "058 GRV"));
  // "1.2.3" becomes 123 and then 123000, proof that rows after the error are still written back.
  EXPECT_EQ(Valor("DEC_310", "EPIGRAFE_4"), "123000");
  EXPECT_EQ(Valor("DEC_310", "EPIGRAFE_6"), "220000");
}

TEST_F(Actividades310, EpigrafeDemasiadoGrandeLlegaASuLongitud) {
  // Fourteen digits do not fit a 32-bit integer; the row must still reach the length check and
  // give 127.
  Fila(2, "98765432109876");
  EXPECT_THAT(Actividad(), ElementsAre("127 GRV"));
  EXPECT_THAT(Detalles(), ElementsAre("98765432109876"));
  // An overflow fault would have shown a box.
  EXPECT_TRUE(cajas.shown().empty());
}

// The catch-all epigraph 9999: in row 5 after four listed rows only.
TEST_F(Actividades310, EpigrafeComodinDeLaQuintaFila) {
  // Row 1 already holds 165900 from Valida, so these three bring the listed rows to four, all
  // different.
  Fila(2, "165941");
  Fila(3, "165942");
  Fila(4, "165943");
  Fila(5, "999900", "2", "0", "0", "100");  // exempt from 055 and 058
  EXPECT_THAT(Actividad(), IsEmpty());

  errores->Clear();
  Poner("INGR_EPI_5", "0");  // the other checks still apply
  EXPECT_THAT(Actividad(), ElementsAre("102 GRV"));

  errores->Clear();
  // The short form is filled up to 999900 as well, which the detail checked below confirms.
  Fila(5, "9999", "2", "1", "4", "100");
  Fila(4, "", "0", "0", "0", "0");  // only three rows listed before
  EXPECT_THAT(Actividad(), ElementsAre("707 GRV"));
  EXPECT_EQ(Detalles().back(), "999900");

  errores->Clear();
  // Rows keep their values between the steps of this test, so the old ones are emptied by hand.
  for (int fila = 3; fila <= 5; ++fila) Fila(fila, "", "0", "0", "0", "0");
  // With zero modules an ordinary epigraph in this row would give 053 and 054.
  Fila(2, "9999", "0", "0", "0", "0");  // 707 alone for its row
  EXPECT_THAT(Actividad(), ElementsAre("707 GRV"));
}

TEST_F(Actividades310, EpigrafesRepetidos) {
  struct Caso {
    const char* nombre;
    std::vector<const char*> epigrafes;
    std::vector<const char*> indices;
    V codigos;
  };
  // Whole epigraphs are compared, so 165940 and 265940 differ although they share the code 65940.
  // Seasonal rows may repeat as long as each has another index: 1, 1.25, 1.35 passes, but going
  // back to 1 in the third row does not.
  const std::vector<Caso> casos{
      {"ordinario", {"165940", "165940"}, {"1", "1"}, {"057 GRV"}},
      // The first 057 stops the checks of the later rows.
      {"ordinario tres veces", {"165940", "165940", "165940"}, {"1", "1", "1"}, {"057 GRV"}},
      {"varias actividades", {"145300", "145300", "145300"}, {"1", "1", "1"}, {}},
      {"de temporada, índices 1, 1.25, 1", {"167310", "167310", "167310"}, {"1", "1.25", "1"}, {"057 GRV", "057 GRV"}},
      {"de temporada, índices 1, 1.25, 1.35", {"167310", "167310", "167310"}, {"1", "1.25", "1.35"}, {}},
      {"de temporada, mismo índice", {"167310", "167310"}, {"1.25", "1.25"}, {"057 GRV"}},
      {"otra sección", {"165940", "265940"}, {"1", "1"}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reiniciar();
    // Entry i goes to row i + 1, so the first one replaces the row 1 that Valida wrote.
    for (std::size_t i = 0; i < c.epigrafes.size(); ++i)
      Fila(static_cast<int>(i) + 1, c.epigrafes[i], "2", c.indices[i]);
    EXPECT_EQ(Actividad(), c.codigos);
  }
}

TEST_F(Actividades310, UnFalloEnUnaFilaDejaLasSiguientesSoloNormalizadas) {
  // Poner bypasses the armed fault, so it strikes only once validation gets to row 3.
  almacen->falla("DEC_310", "EPIGRAFE_3");
  Fila(4, "1.2", "0", "0", "0", "100");  // would give 053, 054, 058
  EXPECT_FALSE(ValidarDeclaracion());
  EXPECT_THAT(Codigos(kCodigosActividad), IsEmpty());
  // Row 4 is still normalised, from "1.2" to 120000, but its checks are skipped.
  EXPECT_EQ(Valor("DEC_310", "EPIGRAFE_4"), "120000");
  // Exactly one box: the fault is shown once, not again for the later rows.
  EXPECT_THAT(cajas.titles(), ElementsAre("Validar Actividades en Régimen Simplificado"));
}

TEST_F(Actividades310, SextaFila) {
  struct Caso {
    const char* epigrafe;
    const char* importe;
    const char* porcentaje;
    const char* ingreso;
    V codigos;
  };
  // In this row 9999 passes only with amount and percentage at zero and a payment above zero;
  // changing one of the three gives 708. An ordinary epigraph needs the amount instead: 722000
  // gives 060 with 0 and passes with 5.
  const std::vector<Caso> casos{
      {"", "0", "0", "0", {}},
      {"", "0", "0", "10", {"095 GRV"}},
      {"9999", "0", "0", "10", {}},
      {"9999", "5", "0", "10", {"708 GRV"}},
      {"9999", "0", "1", "10", {"708 GRV"}},
      {"9999", "0", "0", "0", {"708 GRV"}},
      {"722000", "0", "0", "0", {"060 GRV"}},
      {"722000", "5", "0", "0", {}},
      {"XY", "5", "0", "0", {"029 GRV"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.epigrafe) + "|" + c.importe + "|" + c.porcentaje + "|" + c.ingreso);
    Reiniciar();
    PonerTexto("EPIGRAFE_6", c.epigrafe);
    Poner("IMP_TRIM_COM", c.importe);
    Poner("PORCEN_EPI_6", c.porcentaje);
    Poner("INGR_EPI_6", c.ingreso);
    EXPECT_EQ(Actividad(), c.codigos);
  }
  Reiniciar();
  // An amount alone, without epigraph, also counts as a row in use.
  Poner("IMP_TRIM_COM", "1");
  // Called for the entries it leaves behind; the codes were compared above.
  Actividad();
  EXPECT_THAT(Detalles(), ::testing::Contains("Actividad 6 en régimen simplificado: epígrafe"));
}

}  // namespace
}  // namespace modelo310_test
