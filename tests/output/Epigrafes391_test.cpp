// The epigraph steps of a model-391 return on the installed object
// definitions: which first rows are cleared, how each epigraph is split into
// section and code, and the barcode numbers of codes and agricultural
// epigraphs.
#include "output/clsDravonSalida.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "interfaces/clsGestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks CargarEpigrafes391 and CargarEpigrafesPDF391 by filling a declaration in memory, running
// both in that order and reading the properties back. Row 1 is where clearing is tested; rows 2 to
// 5 are used for trimming and splitting. The fixture's store serves both the code under test and
// the helpers, and a recorder collects the message boxes. The test of a missing object calls the
// first step alone, since preparar demands success.
rt::Currency C(const char* texto) { return rt::Currency::parse(texto); }

class Epigrafes391 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(gestor));
    dravon.clsGestorObjetos = almacen;
    for (const char* objeto : {"DEC_391", "DECLARACION"}) {
      auto valores = rt::Collection::create();
      ASSERT_TRUE(gestor.booNuevoObjeto(objeto, valores));
      declaracion->Add(valores, objeto);
    }
  }
  void poner(const char* objeto, const std::string& propiedad, const rt::Variant& valor) {
    ASSERT_TRUE(gestor.booAsignarValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection()));
  }
  void poner(const std::string& propiedad, const rt::Variant& valor) { poner("DEC_391", propiedad, valor); }
  rt::Variant leer(const char* objeto, const std::string& propiedad, rt::Variant tipo) {
    gestor.booObtenerValor(objeto, propiedad, tipo, declaracion->Item(objeto).toCollection());
    return tipo;
  }
  std::string texto(const std::string& propiedad, const char* objeto = "DEC_391") {
    return leer(objeto, propiedad, std::string()).toString();
  }
  rt::Currency importe(const std::string& propiedad) { return leer("DEC_391", propiedad, rt::Currency()).toCurrency(); }
  std::int32_t numero(const std::string& propiedad) { return leer("DEC_391", propiedad, std::int32_t{0}).toLong(); }
  void preparar() {
    ASSERT_TRUE(PruebaSalida::CargarEpigrafes391(dravon, declaracion));
    ASSERT_TRUE(PruebaSalida::CargarEpigrafesPDF391(dravon, declaracion));
  }

  quarnel::test::BoxRecorder cajas;
  std::shared_ptr<clsGestorObjetos> almacen = std::make_shared<clsGestorObjetos>();
  clsGestorObjetos& gestor = *almacen;
  clsDravonSalida dravon;
  rt::CollectionRef declaracion = rt::Collection::create();
};

// Without a module in row 1 the epigraph 167310 is removed before it is split, so section and code
// are empty and the number is 0. No box is shown, as this is a normal outcome.
TEST_F(Epigrafes391, FirstRowWithoutModuleIsCleared) {
  poner("EPIGRAFE_1", "167310");
  poner("IND_CORR_1", C("1.25"));
  poner("PORCENT_CUOTA_MIN_1", C("20"));
  preparar();
  EXPECT_EQ(texto("EPIGRAFE_1"), "");
  EXPECT_TRUE(importe("IND_CORR_1").isZero());
  EXPECT_TRUE(importe("PORCENT_CUOTA_MIN_1").isZero());
  EXPECT_EQ(texto("EPI_SEC_1"), "");
  EXPECT_EQ(texto("EPI_COD_1"), "");
  EXPECT_EQ(numero("EPIGRAFE_PDF_1"), 0);
  EXPECT_TRUE(cajas.boxes().empty());
}

// A module keeps the row: 167310 gives section 1, code 67310 and number 67310.
TEST_F(Epigrafes391, FirstRowWithAModuleStays) {
  poner("EPIGRAFE_1", "167310");
  poner("MODULO_1_1", C("10"));
  poner("IND_CORR_1", C("1.25"));
  preparar();
  EXPECT_EQ(texto("EPIGRAFE_1"), "167310");
  EXPECT_EQ(importe("IND_CORR_1"), C("1.25"));
  EXPECT_EQ(texto("EPI_SEC_1"), "1");
  EXPECT_EQ(texto("EPI_COD_1"), "67310");
  EXPECT_EQ(numero("EPIGRAFE_PDF_1"), 67310);
}

// Clearing this row takes the description, the index and the amount but not EPI_ACT_1. That
// epigraph is not split either: 12000 becomes the number 12000 whole, with no section taken off.
TEST_F(Epigrafes391, FirstAgriculturalRowLosesItsTextButKeepsItsEpigraphNumber) {
  poner("DECLARACION", "ACTIVIDAD_1", "OLIVAR");
  poner("IND_CUOTA_1", C("1"));
  poner("CUOTA_SOPORT_AG_1", C("5"));
  poner("EPI_ACT_1", "12000");
  preparar();
  EXPECT_EQ(texto("ACTIVIDAD_1", "DECLARACION"), "");
  EXPECT_TRUE(importe("IND_CUOTA_1").isZero());
  EXPECT_TRUE(importe("CUOTA_SOPORT_AG_1").isZero());
  EXPECT_EQ(texto("EPI_ACT_1"), "12000");
  EXPECT_EQ(numero("EPI_ACT_PDF_1"), 12000);
}

// A description of blanks counts as empty, so the row is not cleared. The three blanks staying in
// place prove that nothing was written to it.
TEST_F(Epigrafes391, AnEmptyFirstRowIsLeftAlone) {
  poner("DECLARACION", "ACTIVIDAD_1", "   ");
  preparar();
  EXPECT_EQ(texto("ACTIVIDAD_1", "DECLARACION"), "   ");
}

// None of these rows has a module, yet they keep their epigraphs. Outer blanks go and inner ones
// stay: "1 6594" gives the code " 6594", which still reads as 6594. A single character leaves no
// code, and a code of zeros gives 0.
TEST_F(Epigrafes391, EpigraphsAreTrimmedAndSplit) {
  poner("EPIGRAFE_2", "  16594 ");
  poner("EPIGRAFE_3", "1 6594");
  poner("EPIGRAFE_4", "7");
  poner("EPIGRAFE_5", "000000");
  preparar();
  EXPECT_EQ(texto("EPIGRAFE_2"), "16594");
  EXPECT_EQ(texto("EPI_SEC_2"), "1");
  EXPECT_EQ(texto("EPI_COD_2"), "6594");
  EXPECT_EQ(numero("EPIGRAFE_PDF_2"), 6594);
  EXPECT_EQ(texto("EPI_COD_3"), " 6594");
  EXPECT_EQ(numero("EPIGRAFE_PDF_3"), 6594);
  EXPECT_EQ(texto("EPI_COD_4"), "");
  EXPECT_EQ(numero("EPIGRAFE_PDF_4"), 0);
  EXPECT_EQ(numero("EPIGRAFE_PDF_5"), 0);
}

TEST_F(Epigrafes391, AMissingObjectFailsUnderItsTitleAndTheRestStillRuns) {
  declaracion->Remove("DECLARACION");
  poner("EPIGRAFE_2", "16594");
  EXPECT_FALSE(PruebaSalida::CargarEpigrafes391(dravon, declaracion));
  ASSERT_FALSE(cajas.boxes().empty());
  EXPECT_EQ(cajas.boxes().front().title, "booCargarEpigrafes");
  EXPECT_EQ(texto("EPI_COD_2"), "6594");
}

}  // namespace
