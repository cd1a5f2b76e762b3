// The epigraph steps of a model-310 return on the installed object
// definitions: which rows are cleared, how each epigraph is split into
// section and code, and the barcode number of each code.
#include "output/clsDravonSalida.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsGestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/Variant.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Puts values into a declaration held in memory, runs CargarEpigrafes310 and then
// CargarEpigrafesPDF310 on it, and checks the properties they leave behind. The fixture owns the
// object store and one value collection per object, and its helpers write and read through that
// same store. The order of the two steps matters, because the number expected from the second
// belongs to the code that the first has split off. Message boxes are recorded in the fixture too,
// so a test can tell a silent result from a reported one.
rt::Currency C(const char* texto) { return rt::Currency::parse(texto); }

// The installed store, where reading one property can be made to fault.
class AlmacenQueFalla : public clsGestorObjetos {
 public:
  // Name of the property whose read faults. The tests set it after placing their values and clear
  // it again before reading the results.
  std::string falla;
  bool booObtenerValor(const std::string& o, const std::string& p, rt::Variant& v,
                       const rt::CollectionRef& c) override {
    // The fault comes before the real read, so the code under test gets no value for this
    // property, while other properties still go to the installed store.
    if (p == falla) rt::raise(rt::kInvalidCall, "Fallo de prueba en " + p);
    return clsGestorObjetos::booObtenerValor(o, p, v, c);
  }
};

class Epigrafes310 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(gestor));
    dravon.clsGestorObjetos = almacen;
    for (const char* objeto : {"DEC_310", "DECLARACION"}) {
      auto valores = rt::Collection::create();
      ASSERT_TRUE(gestor.booNuevoObjeto(objeto, valores));
      declaracion->Add(valores, objeto);
    }
  }

  void poner(const char* objeto, const std::string& propiedad, const rt::Variant& valor) {
    gestor.booAsignarValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection());
  }
  void poner(const std::string& propiedad, const rt::Variant& valor) { poner("DEC_310", propiedad, valor); }
  std::string texto(const char* objeto, const std::string& propiedad) {
    rt::Variant valor{std::string()};
    gestor.booObtenerValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection());
    return valor.toString();
  }
  std::string texto(const std::string& propiedad) { return texto("DEC_310", propiedad); }
  rt::Currency importe(const std::string& propiedad) {
    rt::Variant valor{rt::Currency()};
    gestor.booObtenerValor("DEC_310", propiedad, valor, declaracion->Item("DEC_310").toCollection());
    return valor.toCurrency();
  }
  std::int32_t numero(const std::string& propiedad) {
    rt::Variant valor{std::int32_t{0}};
    gestor.booObtenerValor("DEC_310", propiedad, valor, declaracion->Item("DEC_310").toCollection());
    return valor.toLong();
  }
  // Both steps, in the order the derived values run them.
  void preparar() {
    ASSERT_TRUE(PruebaSalida::CargarEpigrafes310(dravon, declaracion));
    ASSERT_TRUE(PruebaSalida::CargarEpigrafesPDF310(dravon, declaracion));
  }

  quarnel::test::BoxRecorder cajas;
  std::shared_ptr<AlmacenQueFalla> almacen = std::make_shared<AlmacenQueFalla>();
  AlmacenQueFalla& gestor = *almacen;
  clsDravonSalida dravon;
  rt::CollectionRef declaracion = rt::Collection::create();
};

// Row 1 has an epigraph and amounts but no module, so the whole row is emptied. Section, code and
// number then come out empty too, which shows that the clearing takes place before the split.
TEST_F(Epigrafes310, PrimeraFilaSinModuloSeVacia) {
  poner("EPIGRAFE_1", "165940");
  poner("IND_CORR_1", C("1.25"));
  poner("PORCEN_EPI_1", C("50"));
  poner("INGR_EPI_1", C("120"));
  preparar();
  EXPECT_EQ(texto("EPIGRAFE_1"), "");
  EXPECT_TRUE(importe("IND_CORR_1").isZero());
  EXPECT_TRUE(importe("PORCEN_EPI_1").isZero());
  EXPECT_TRUE(importe("INGR_EPI_1").isZero());
  EXPECT_EQ(texto("EPI_SEC_1"), "");
  EXPECT_EQ(texto("EPI_COD_1"), "");
  EXPECT_EQ(numero("EPIGRAFE_PDF_1"), 0);
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(Epigrafes310, PrimeraFilaQueNadaTieneNoSeToca) {
  // Blank epigraph, no module, both tested amounts 0: the payment on
  // account stays.
  poner("INGR_EPI_1", C("120"));
  preparar();
  EXPECT_EQ(importe("INGR_EPI_1"), C("120"));
}

// One module amount is enough to keep row 1. The epigraph 165940 then splits into section 1 and
// code 65940, and the number is 65940.
TEST_F(Epigrafes310, PrimeraFilaConModuloNuncaSeVacia) {
  poner("EPIGRAFE_1", "165940");
  poner("MODULO_1_1", C("2"));
  poner("IND_CORR_1", C("1.25"));
  poner("INGR_EPI_1", C("120"));
  preparar();
  EXPECT_EQ(texto("EPIGRAFE_1"), "165940");
  EXPECT_EQ(importe("IND_CORR_1"), C("1.25"));
  EXPECT_EQ(importe("INGR_EPI_1"), C("120"));
  EXPECT_EQ(texto("EPI_SEC_1"), "1");
  EXPECT_EQ(texto("EPI_COD_1"), "65940");
  EXPECT_EQ(numero("EPIGRAFE_PDF_1"), 65940);
}

// With no INGR_TRIM_2 the row loses its index and percentage, but its description and its payment
// on account stay. Row 3 treats the payment differently.
TEST_F(Epigrafes310, FilaAgricolaSinIngresosPierdeSusIndices) {
  poner("DECLARACION", "ACTIVIDAD_2", "VIÑEDO");
  poner("IND_CUOTA_2", C("0.5"));
  poner("PORCEN_ACT_2", C("10"));
  poner("INGR_ACT_2", C("30"));
  preparar();
  EXPECT_TRUE(importe("IND_CUOTA_2").isZero());
  EXPECT_TRUE(importe("PORCEN_ACT_2").isZero());
  EXPECT_EQ(texto("DECLARACION", "ACTIVIDAD_2"), "VIÑEDO");
  EXPECT_EQ(importe("INGR_ACT_2"), C("30"));
}

// The description survives in row 1 as well. The model-391 step does clear it there, so the two
// models must not share this rule.
TEST_F(Epigrafes310, PrimeraFilaAgricolaVaciadaConservaSuDescripcion) {
  poner("DECLARACION", "ACTIVIDAD_1", "OLIVAR");
  poner("IND_CUOTA_1", C("0.5"));
  preparar();
  EXPECT_TRUE(importe("IND_CUOTA_1").isZero());
  EXPECT_EQ(texto("DECLARACION", "ACTIVIDAD_1"), "OLIVAR");
}

TEST_F(Epigrafes310, FilaAgricolaConIngresosNoSeToca) {
  poner("DECLARACION", "ACTIVIDAD_1", "OLIVAR");
  poner("INGR_TRIM_1", C("1000"));
  poner("IND_CUOTA_1", C("0.5"));
  preparar();
  EXPECT_EQ(importe("IND_CUOTA_1"), C("0.5"));
}

// Third agricultural row emptied: its payment on account goes too, unless
// the row gathers several activities.
TEST_F(Epigrafes310, TerceraFilaAgricolaVarias) {
  struct Caso {
    const char* actividad;
    const char* ingresoQueda;
  };
  for (const Caso& c :
       std::vector<Caso>{{" varias ", "40"}, {"VARIAS", "40"}, {"VARIAS Y MAS", "0"}, {"HUERTA", "0"}, {"", "0"}}) {
    SCOPED_TRACE(c.actividad);
    poner("DECLARACION", "ACTIVIDAD_3", std::string(c.actividad));
    poner("IND_CUOTA_3", C("0.5"));
    poner("INGR_ACT_3", C("40"));
    preparar();
    EXPECT_TRUE(importe("IND_CUOTA_3").isZero());
    EXPECT_EQ(importe("INGR_ACT_3"), C(c.ingresoQueda));
  }
}

TEST_F(Epigrafes310, SeccionCodigoYNumeroDeCadaEpigrafe) {
  // escrito is the epigraph as the step writes it back, trimmed at both ends. The other fields are
  // what is derived from it.
  struct Caso {
    const char* epigrafe;
    const char* escrito;
    const char* seccion;
    const char* codigo;
    std::int32_t numero;
  };
  // The first character is the section and the rest is the code, so " 16594 " gives 1 and 6594.
  // The closing empty case follows one that filled the section and the code, and so proves that
  // old derived values are overwritten.
  const std::vector<Caso> casos{
      {" 16594 ", "16594", "1", "6594", 6594},   // trimmed, split
      {"1 2345", "1 2345", "1", " 2345", 2345},  // the blank stays in the code
      {"7", "7", "7", "", 0},                    // one character: no code
      {"100000", "100000", "1", "00000", 0},     // a code of zeros
      {"", "", "", "", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.epigrafe);
    poner("EPIGRAFE_2", std::string(c.epigrafe));
    preparar();
    EXPECT_EQ(texto("EPIGRAFE_2"), c.escrito);
    EXPECT_EQ(texto("EPI_SEC_2"), c.seccion);
    EXPECT_EQ(texto("EPI_COD_2"), c.codigo);
    EXPECT_EQ(numero("EPIGRAFE_PDF_2"), c.numero);
  }
}

// Row 6 has no module and a zero payment, yet nothing in it is cleared; it is just split, 999999
// into 9 and 99999.
TEST_F(Epigrafes310, SextaFilaLlegaComoLaDejoLaValidacion) {
  poner("EPIGRAFE_6", "999999");
  poner("PORCEN_EPI_6", C("5"));
  poner("INGR_EPI_6", C("0"));
  preparar();
  EXPECT_EQ(texto("EPIGRAFE_6"), "999999");
  EXPECT_EQ(importe("PORCEN_EPI_6"), C("5"));
  EXPECT_EQ(texto("EPI_SEC_6"), "9");
  EXPECT_EQ(texto("EPI_COD_6"), "99999");
  EXPECT_EQ(numero("EPIGRAFE_PDF_6"), 99999);
}

// The code 99999999999 is beyond the 32-bit limit of 2147483647. The number becomes 0 and a
// conversion box appears, but both steps still return true.
TEST_F(Epigrafes310, CodigoFueraDeRangoDaCeroSinFallar) {
  poner("EPIGRAFE_6", "199999999999");
  preparar();
  EXPECT_EQ(texto("EPI_COD_6"), "99999999999");
  EXPECT_EQ(numero("EPIGRAFE_PDF_6"), 0);
  EXPECT_THAT(cajas.titles(), ElementsAre("PAN->MEM (long)"));
}

// A fault while a row's condition is evaluated counts as the condition
// holding: the row is emptied, and the step fails at the end.
TEST_F(Epigrafes310, UnFalloEnLaCondicionVaciaLaFila) {
  poner("INGR_TRIM_2", C("500"));
  poner("IND_CUOTA_2", C("0.5"));
  poner("PORCEN_ACT_2", C("10"));
  poner("EPIGRAFE_3", " 1.5 ");
  gestor.falla = "INGR_TRIM_2";
  EXPECT_FALSE(PruebaSalida::CargarEpigrafes310(dravon, declaracion));
  gestor.falla.clear();
  EXPECT_TRUE(importe("IND_CUOTA_2").isZero());
  EXPECT_TRUE(importe("PORCEN_ACT_2").isZero());
  EXPECT_EQ(texto("EPIGRAFE_3"), "1.5");  // the later steps still ran
  EXPECT_THAT(cajas.titles(), ElementsAre("booCargarEpigrafes"));
}

TEST_F(Epigrafes310, SinObjetoDelModeloFallaConSuCaja) {
  declaracion->Remove("DEC_310");
  EXPECT_FALSE(PruebaSalida::CargarEpigrafes310(dravon, declaracion));
  EXPECT_FALSE(PruebaSalida::CargarEpigrafesPDF310(dravon, declaracion));
  ASSERT_FALSE(cajas.titles().empty());
  for (const std::string& titulo : cajas.titles()) EXPECT_EQ(titulo, "booCargarEpigrafes");
}

}  // namespace
