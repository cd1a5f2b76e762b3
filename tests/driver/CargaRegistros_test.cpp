// Loading the record lines into the object store, run through the pipeline:
// box records on the model's offset box or the plain one, amounts in cents,
// boxes that may not take their value, undefined boxes, invoice series.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/driver/EntornoDravon.h"

namespace dravon_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CargaRegistros : public EntornoDravon {
 protected:
  std::string rechazo(const std::string& detalle) const { return "050|GRV|" + texto("050", "GRV") + detalle; }
};

// ---- Box records --------------------------------------------------------------------

struct CasoCasilla {
  const char* modelo;
  const char* casilla;
  const char* entero;
  const char* centimos;
  const char* objeto;
  const char* propiedad;
  const char* valor;
};

class CasillaCargada : public CargaRegistros, public testing::WithParamInterface<CasoCasilla> {};

TEST_P(CasillaCargada, LandsOnItsProperty) {
  const CasoCasilla& c = GetParam();
  procesar({R01(c.modelo), R05(), P00(c.casilla, c.entero, c.centimos)});
  EXPECT_EQ(estado.validaciones, 1);
  EXPECT_EQ(valor(c.objeto, c.propiedad), c.valor);
  EXPECT_TRUE(cajas.boxes().empty() || cajas.boxes().front().title != "Cargar Declaración");
}

INSTANTIATE_TEST_SUITE_P(OffsetOrPlainBox, CasillaCargada,
                         testing::Values(
                             // The model's own boxes are given without the offset.
                             CasoCasilla{"300", "0001", "0000000000840", "00", "DEC_300", "RESULTADO", "840"},
                             CasoCasilla{"320", "0002", "0000000000123", "45", "DEC_300", "INGRESAR", "123.45"},
                             CasoCasilla{"310", "0012", "0000000000123", "45", "DEC_310", "MODULO_6_1", "123.45"},
                             CasoCasilla{"390", "0001", "-000000000012", "50", "DEC_390", "OE_TOT", "-12.5"},
                             // A box that the offset does not make known stays as it is.
                             CasoCasilla{"300", "6516", "0000000002000", "00", "DECLARACION", "RG_BI7", "2000"},
                             CasoCasilla{"391", "6516", "0000000000000", "07", "DECLARACION", "RG_BI7", "0.07"}));

TEST_F(CargaRegistros, AnUndefinedBoxShowsItsBoxAsReadAndStopsTheLoad) {
  EXPECT_FALSE(procesar({R01("300"), R05(), P00("0012", "0000000000001", "00"), P00("0001", "0000000000840", "00")}));
  EXPECT_THAT(cajas.shown(), ElementsAre("Cargar Declaración|" + texto("159", "GRV") + "0012"));
  // No entry of its own: only the closing one.
  EXPECT_THAT(entradas(), ElementsAre(cierre099("REF0000001")));
  // The lines after the box stay, the box's own is handled.
  ASSERT_EQ(registros->Count(), 1);
  EXPECT_EQ(registros->Item(1).toString(), P00("0001", "0000000000840", "00"));
  EXPECT_EQ(estado.validaciones, 0);
}

// A box whose property cannot take an amount, or that belongs to another
// model's object, is refused with an entry naming the box; nothing is stored.
struct CasoRechazo {
  const char* modelo;
  const char* casilla;
  const char* objeto;  // where the box resolves
  const char* propiedad;
  const char* antes;  // its value when nothing is stored
};

class CasillaRechazada : public CargaRegistros, public testing::WithParamInterface<CasoRechazo> {};

TEST_P(CasillaRechazada, GivesA050EntryAndStoresNothing) {
  const CasoRechazo& c = GetParam();
  EXPECT_FALSE(procesar({R01(c.modelo), R04("HOST-9"), R05(), P00(c.casilla, "0000000000123", "45")}));
  const std::vector<std::string> e = entradas();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_THAT(e[0], testing::StartsWith("050|GRV|" + texto("050", "GRV")));
  EXPECT_THAT(e[0], HasSubstr("casilla " + std::string(c.casilla)));
  EXPECT_THAT(e[0], HasSubstr(std::string(c.objeto) + "." + c.propiedad));
  EXPECT_THAT(e[0], testing::EndsWith("|HOST-9"));
  EXPECT_EQ(e[1], cierre099("HOST-9"));
  EXPECT_EQ(estado.validaciones, 0);
  // The value collections the load worked on: the property kept its value.
  ASSERT_FALSE(estado.coleccionesNuevo.empty());
  estado.valores = estado.coleccionesNuevo.front();
  EXPECT_EQ(valor(c.objeto, c.propiedad), c.antes);
}

INSTANTIATE_TEST_SUITE_P(AmountOnAnotherType, CasillaRechazada,
                         testing::Values(CasoRechazo{"300", "6501", "DECLARACION", "MODELO", "300"},      // text
                                         CasoRechazo{"300", "6502", "DECLARACION", "EJERCICIO", "2003"},  // integer
                                         CasoRechazo{"331", "0001", "DEC_331", "SIN_ACT", "False"}));     // flag

INSTANTIATE_TEST_SUITE_P(AnotherModelsObject, CasillaRechazada,
                         testing::Values(
                             // With the offset: box 1010 of a model 300 return is 2010, model 310's.
                             CasoRechazo{"300", "1010", "DEC_310", "MODULO_4_1", "0"},
                             // Without it: 6001 is not defined, so 1001 stands, model 300's.
                             CasoRechazo{"391", "1001", "DEC_300", "RESULTADO", "0"},
                             CasoRechazo{"310", "2001", "DEC_390", "OE_TOT", "0"}));

// ---- Object entries of "R" records --------------------------------------------

TEST_F(CargaRegistros, RecordValuesAreConvertedToTheirPropertysType) {
  procesar({R01("300", "2T"), R04("HOST-5"), R05(), Ajustar("R10 S", 5)});
  EXPECT_EQ(valor("DECLARACION", "MODELO"), "300");
  EXPECT_EQ(valor("DECLARACION", "EJERCICIO"), "2003");
  EXPECT_EQ(valor("DECLARACION", "COMPLEM"), "False");
  EXPECT_EQ(valor("DECLARANTE", "NIF"), "B95123451");
  EXPECT_EQ(valor("DEC_300", "SIN_ACT"), "True");
}

TEST_F(CargaRegistros, AnObjectTheDeclarationDoesNotHoldStopsTheLoadWithItsBox) {
  // The values of model 391 exist only in model 391 returns.
  EXPECT_FALSE(procesar({R01("300"), R05(), Ajustar("R14 N", 85), R04("TARDE")}));
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "Asignar FIC_MEM");
  EXPECT_THAT(entradas(), ElementsAre(cierre099("TARDE")));
  EXPECT_EQ(registros->Count(), 1);
}

TEST_F(CargaRegistros, ATypeCodeOutsideTheFourNamesPropertyObjectAndCode) {
  objetos->tipo = [](const std::string& o, const std::string& p) {
    return o == "DECLARANTE" && p == "NOMBRE" ? std::string("FEC") : std::string();
  };
  EXPECT_FALSE(procesar({R01("300"), R05()}));
  EXPECT_THAT(cajas.shown(), ElementsAre("Asignar FIC_DEC|La propiedad 'NOMBRE' del objeto 'DECLARANTE' tiene un "
                                         "tipo desconocido 'FEC'."));
  EXPECT_THAT(entradas(), ElementsAre(cierre099("REF0000001")));
  EXPECT_EQ(estado.validaciones, 0);
}

// ---- Invoice series ------------------------------------------------------------------

TEST_F(CargaRegistros, IssuedAndReceivedSeriesAreNumberedApart) {
  procesar({R01("390", "0A"), R05(), F01("E", "A", 1, 150), F01("R", "X", 7, 9), F01("E", "B", 151, 200)});
  EXPECT_EQ(valor("FACTURAS", "EMI_SERIE_01"), "A");
  EXPECT_EQ(valor("FACTURAS", "EMI_INICIO_01"), "1");
  EXPECT_EQ(valor("FACTURAS", "EMI_FIN_01"), "150");
  EXPECT_EQ(valor("FACTURAS", "EMI_SERIE_02"), "B");
  EXPECT_EQ(valor("FACTURAS", "EMI_INICIO_02"), "151");
  EXPECT_EQ(valor("FACTURAS", "REC_SERIE_01"), "X");
  EXPECT_EQ(valor("FACTURAS", "REC_FIN_01"), "9");
  EXPECT_EQ(valor("FACTURAS", "REC_SERIE_02"), "");
}

TEST_F(CargaRegistros, AThirteenthSeriesOfAKindIsReportedAndFailsTheDeclaration) {
  std::vector<std::string> lineas{R01("390", "0A"), R04("HOST-13"), R05()};
  for (int i = 1; i <= 12; ++i) lineas.push_back(F01("E", "S" + std::to_string(i), i * 10, i * 10 + 5));
  lineas.push_back(F01("R", "R1", 1, 2));
  lineas.push_back(F01("E", "S13", 130, 135));
  lineas.push_back(F01("R", "R2", 3, 4));
  EXPECT_FALSE(procesar(lineas));
  const std::vector<std::string> e = entradas();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0], rechazo("hay más de 12 series de facturas emitidas; la serie 'S13' (130 a 135) no se puede "
                          "guardar|HOST-13"));
  EXPECT_EQ(e[1], cierre099("HOST-13"));
  // The twelve that fit are stored, the load stopped at the thirteenth.
  estado.valores = estado.coleccionesNuevo.front();
  EXPECT_EQ(valor("FACTURAS", "EMI_SERIE_12"), "S12");
  EXPECT_EQ(valor("FACTURAS", "EMI_FIN_12"), "125");
  EXPECT_EQ(valor("FACTURAS", "REC_SERIE_01"), "R1");
  ASSERT_EQ(registros->Count(), 1);
  EXPECT_EQ(registros->Item(1).toString(), F01("R", "R2", 3, 4));
}

// ---- Value conversion of a box record ----------------------------------------------

TEST(ConvertirValorFIC, AP00IMValueGetsItsTwoDecimals) {
  quarnel::test::BoxRecorder cajas;
  clsDravon dravon;
  const std::vector<std::vector<std::string>> casos{
      {"P00IM", "0000012345", "00000123.45"},
      {"P00IM",
       "-000000000012"
       "50",
       "-000000000012.50"},
      {"  p00im ", "123", "1.23"},
      // Fewer than three digits are zero-filled behind the sign.
      {"P00IM", "5", "0.05"},
      {"P00IM", "-5", "-0.05"},
      {"P00IM", "45", "0.45"},
      {"P00IM", "", "0.00"},
      // Any other type code leaves the value as it is.
      {"P00XX", "0000012345", "0000012345"},
      {"", "7", "7"},
  };
  for (const auto& c : casos) EXPECT_EQ(dravon.strConvertirValorFIC(c[0], c[1]), c[2]) << c[0] << " " << c[1];
  EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
}  // namespace dravon_test
