// The declaration pipeline (clsDravon.booProcesarDeclaracion) driven with a
// stand-in model class: the steps and their progress, the model class's
// calls, the one reference of a declaration, the period conversion and the
// closing entries.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsPDF.h"
#include "progress/frmProgreso.h"
#include "runtime/Component.h"
#include "tests/driver/EntornoDravon.h"

namespace dravon_test {
namespace {

using testing::ElementsAre;

// A complete return of model 300 up to the validation.
std::vector<std::string> Declaracion300(const std::string& periodo = "1T") {
  return {R01("300", periodo), R04("2003-1T-000123"), R05(), P00("6516", "0000000002000", "00"),
          P00("0001", "0000000000840", "00")};
}

class Tuberia : public EntornoDravon {};

// The titles of the output steps that follow the validation.
const std::vector<std::string> kPasosSalida{"Procesar Declaración",  // the barcode image builder cannot be made
                                            "Obtener Valores Calculados", "Obtener Fichero PDF", "Imprimir Declaración",
                                            "Acumular Declaración Internet"};

TEST_F(Tuberia, StepsShowTheirTextsAndAdvanceTheBarByFifteen) {
  const bool resultado = procesar(Declaracion300());
  observador.anotar();
  ASSERT_GE(observador.vistos.size(), 6u);
  EXPECT_THAT(std::vector<Progreso>(observador.vistos.begin(), observador.vistos.begin() + 6),
              ElementsAre(Progreso{texto("150", "MEN"), 0}, Progreso{texto("150", "MEN"), 15},
                          Progreso{texto("116", "MEN"), 15}, Progreso{texto("116", "MEN"), 30},
                          Progreso{texto("117", "MEN"), 30}, Progreso{texto("118", "MEN"), 45}));
  // The validation's advance, then the output steps with their own texts:
  // with the stand-in model (it gathers no values) one of them fails, so
  // the bar stops short of its full 105 and the declaration fails honestly.
  for (std::size_t i = 6; i < observador.vistos.size(); ++i) {
    const Progreso& p = observador.vistos[i];
    EXPECT_TRUE(p.texto == texto("118", "MEN") || p.texto == texto("119", "MEN") || p.texto == texto("121", "MEN"))
        << p;
    EXPECT_TRUE(p.barra == 60 || p.barra == 75) << p;
  }
  EXPECT_GE(progreso.curProgreso(), rt::Currency::fromLong(60));
  EXPECT_FALSE(resultado);
}

TEST_F(Tuberia, APassingValidationGoesOnToTheOutputStepsThatFailWithTheirBoxAnd099) {
  EXPECT_FALSE(procesar(Declaracion300()));
  EXPECT_EQ(estado.validaciones, 1);
  ASSERT_FALSE(cajas.boxes().empty());
  EXPECT_THAT(kPasosSalida, testing::Contains(cajas.boxes().front().title)) << cajas.boxes().front().text;
  if (!rt::IsClassRegistered(ClassIds::kPDF)) {
    // Without the barcode image builder the pipeline cannot go on.
    EXPECT_EQ(cajas.boxes().front().title, "Procesar Declaración") << cajas.boxes().front().text;
  }
  EXPECT_THAT(entradas(), ElementsAre(cierre099("2003-1T-000123")));
}

TEST_F(Tuberia, TheModelObjectsGetTheirCallsInOrder) {
  int creadosAlValidar = 0;
  estado.alValidar = [&](clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) {
    creadosAlValidar = estado.objetosCreados;
  };
  procesar(Declaracion300(), 7);
  // Object A for both booNuevo calls, object B for the validation; the
  // barcode step makes its own through the same creator (object C).
  EXPECT_EQ(creadosAlValidar, 2);
  EXPECT_EQ(estado.objetosCreados, 3);
  ASSERT_EQ(estado.coleccionesNuevo.size(), 2u);
  EXPECT_EQ(estado.coleccionesNuevo[0], estado.valores);
  EXPECT_EQ(estado.coleccionesNuevo[1], datosInternet);
  EXPECT_EQ(datosInternet->Count(), 9);
  EXPECT_EQ(estado.numero, 7);
  EXPECT_TRUE(estado.gestoresPuestos);
  EXPECT_EQ(estado.errores, errores);
  // The record load consumed every line.
  EXPECT_EQ(registros->Count(), 0);
  EXPECT_EQ(valor("DECLARACION", "RG_BI7"), "2000");
  EXPECT_EQ(valor("DEC_300", "RESULTADO"), "840");
}

TEST_F(Tuberia, TheSecondBooNuevoIsMadeAfterAFailedFirstAndNothingIsLoaded) {
  estado.respuestasNuevo = {false, true};
  EXPECT_FALSE(procesar(Declaracion300()));
  EXPECT_EQ(estado.coleccionesNuevo.size(), 2u);
  EXPECT_EQ(estado.validaciones, 0);
  EXPECT_EQ(registros->Count(), 5);
  EXPECT_THAT(entradas(), ElementsAre(cierre099("2003-1T-000123")));
}

TEST_F(Tuberia, AFailedValidationEndsTheDeclarationWith099) {
  estado.respuestaValidar = false;
  estado.alValidar = [&](clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef& e) {
    gestorErrores->booAgregarError(1, "095", "GRV", "Falta un dato", "2003-1T-000123", e);
  };
  EXPECT_FALSE(procesar(Declaracion300()));
  EXPECT_THAT(entradas(), ElementsAre("095|GRV|Falta un dato|2003-1T-000123", cierre099("2003-1T-000123")));
  EXPECT_EQ(progreso.curProgreso(), rt::Currency::fromLong(45));
  if (rt::IsClassRegistered(ClassIds::kPDF)) {
    EXPECT_TRUE(cajas.boxes().empty());
  }
}

TEST_F(Tuberia, AFaultInAStepIsShownUnderTheOperationAndTheDeclarationStillCloses) {
  estado.alValidar = [](clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) {
    rt::raise(rt::kTypeMismatch, "Fallo de prueba");
  };
  EXPECT_FALSE(procesar(Declaracion300()));
  ASSERT_FALSE(cajas.boxes().empty());
  EXPECT_EQ(cajas.shown().front(), "Procesar Declaración|Fallo de prueba");
  EXPECT_THAT(entradas(), ElementsAre(cierre099("2003-1T-000123")));
  // The validation's advance does not run after its fault.
  EXPECT_EQ(progreso.curProgreso(), rt::Currency::fromLong(45));
}

TEST_F(Tuberia, AnInstanceWithoutItsManagersFailsWithBoxesInsteadOfCrashing) {
  registros = rt::Collection::create();
  registros->Add(R01("300"));
  clsDravon dravon;
  EXPECT_FALSE(dravon.booProcesarDeclaracion(registros, datosInternet, errores, "REF0000001", progreso));
  // Each step that needs a missing manager says so under its own title.
  EXPECT_THAT(cajas.titles(), testing::Contains("Procesar Declaración"));
  EXPECT_THAT(cajas.titles(), testing::Contains("Comprobar formato registros"));
  EXPECT_EQ(errores->Count(), 0);
  EXPECT_EQ(registros->Count(), 1);
}

TEST_F(Tuberia, AnUnknownModelGives005And099AndCreatesNoModelObject) {
  for (const std::string modelo : {"301", "999", "000"}) {
    SCOPED_TRACE(modelo);
    errores->Clear();
    estado = EstadoModelo();
    EXPECT_FALSE(procesar({R01(modelo), R05()}));
    EXPECT_THAT(entradas(), ElementsAre("005|GRV|" + texto("005", "GRV") + "|REF0000001", cierre099("REF0000001")));
    EXPECT_EQ(estado.objetosCreados, 0);
    EXPECT_EQ(datosInternet->Count(), 0);
    EXPECT_EQ(registros->Count(), 2);
  }
}

// ---- The declaration's one reference -------------------------------------------

TEST_F(Tuberia, TheFirstR04TrimmedIsTheReferenceOfEveryEntryAndOfREF_DECL) {
  estado.alValidar = [&](clsGestorObjetos& store, const rt::CollectionRef& valores, const rt::CollectionRef& e) {
    rt::Variant ref{std::string()};
    store.booObtenerValor("DECLARACION", "REF_DECL", ref, valores->Item("DECLARACION").toCollection());
    gestorErrores->booAgregarError(1, "076", "AVI", "Aviso", ref.toString(), e);
  };
  procesar({R01("300"), R04("   HOST-77  "), R05(), R04("SEGUNDA")});
  EXPECT_EQ(valor("DECLARACION", "REF_DECL"), "HOST-77");
  ASSERT_EQ(entradas().size(), 2u);
  EXPECT_EQ(entradas()[0], "076|AVI|Aviso|HOST-77");
  EXPECT_EQ(entradas()[1], cierre099("HOST-77"));
}

TEST_F(Tuberia, ABlankReferenceKeepsTheDriversOne) {
  procesar({R01("300"), R04(""), R05()}, 12);
  EXPECT_EQ(valor("DECLARACION", "REF_DECL"), "REF0000012");
  EXPECT_EQ(entradas().back(), cierre099("REF0000012"));
}

// ---- Period conversion -------------------------------------------------------------

struct CasoPeriodo {
  const char* leido;
  const char* escrito;
};

class ConversionPeriodo : public EntornoDravon, public testing::WithParamInterface<CasoPeriodo> {};

TEST_P(ConversionPeriodo, IsWrittenBackToDECLARACION) {
  procesar(Declaracion300(GetParam().leido));
  EXPECT_EQ(valor("DECLARACION", "PERIODO"), GetParam().escrito);
}

INSTANTIATE_TEST_SUITE_P(EveryCodeOfTheTable, ConversionPeriodo,
                         testing::Values(CasoPeriodo{"1M", "E"}, CasoPeriodo{"01M", "E"}, CasoPeriodo{"2M", "F"},
                                         CasoPeriodo{"02M", "F"}, CasoPeriodo{"3M", "M"}, CasoPeriodo{"03M", "M"},
                                         CasoPeriodo{"4M", "B"}, CasoPeriodo{"04M", "B"}, CasoPeriodo{"5M", "Y"},
                                         CasoPeriodo{"05M", "Y"}, CasoPeriodo{"6M", "J"}, CasoPeriodo{"06M", "J"},
                                         CasoPeriodo{"7M", "U"}, CasoPeriodo{"07M", "U"}, CasoPeriodo{"8M", "G"},
                                         CasoPeriodo{"08M", "G"}, CasoPeriodo{"9M", "S"}, CasoPeriodo{"09M", "S"},
                                         CasoPeriodo{"10M", "O"}, CasoPeriodo{"11M", "N"}, CasoPeriodo{"12M", "D"},
                                         CasoPeriodo{"0A", "0"}, CasoPeriodo{"1T", "1"}, CasoPeriodo{"01T", "1"},
                                         CasoPeriodo{"2T", "2"}, CasoPeriodo{"02T", "2"}, CasoPeriodo{"3T", "3"},
                                         CasoPeriodo{"03T", "3"}, CasoPeriodo{"4T", "4"}, CasoPeriodo{"04T", "4"}));

// Letter case and blanks around the code do not matter; anything else is
// written back as the load stored it (a text loses its blanks at the load).
INSTANTIATE_TEST_SUITE_P(CaseBlanksAndUnknownCodes, ConversionPeriodo,
                         testing::Values(CasoPeriodo{"01m", "E"}, CasoPeriodo{" 1m", "E"}, CasoPeriodo{"4t", "4"},
                                         CasoPeriodo{"0a", "0"}, CasoPeriodo{"13M", "13M"}, CasoPeriodo{" 5X", "5X"},
                                         CasoPeriodo{"1t", "1"}, CasoPeriodo{"", ""}));

// ---- Cancellation -------------------------------------------------------------------

TEST_F(Tuberia, ACancellationConfirmedDuringTheDeclarationAdds111Then099) {
  progreso.Mostrar();
  estado.alValidar = [&](clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) {
    frmProgreso::SolicitarCancelacion();
    cajas.answerNext(rt::MsgResult::Yes);
    progreso.ProcesarEventos();
  };
  procesar(Declaracion300());
  EXPECT_TRUE(progreso.booCancelado());
  const std::vector<std::string> e = entradas();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0], "111|MEN|" + texto("111", "MEN") + "|2003-1T-000123");
  EXPECT_EQ(e[1], cierre099("2003-1T-000123"));
}

}  // namespace
}  // namespace dravon_test
