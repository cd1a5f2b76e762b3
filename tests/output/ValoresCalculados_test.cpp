// The order of the derived-value steps of one declaration, for every model
// and both modes, and what a failing step skips. The steps themselves are
// stood in for by recorders defined here (this test is linked with the
// ordering source and the class's own members alone), so the order is seen
// exactly as it is called; the model is read from a real object store.
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsGestorObjetos.h"
#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Pasos = std::vector<std::string>;

namespace {

// What each recorder does when it is called: return true or false, or raise.
enum class Resultado { Bien, Mal, Fallo };

struct Registro {
  Pasos llamadas;
  std::map<std::string, Resultado> resultados;  // steps not named return true
  bool booInternetRecibido = false;
  bool booQELRecibido = false;
  rt::CollectionRef datosInternetRecibidos;

  // The name is stored before the outcome is looked up, so a step that returns false or raises
  // still shows in llamadas. That is why the expected lists of the failure test end with, or
  // contain, the failing step itself.
  bool paso(const std::string& nombre) {
    llamadas.push_back(nombre);
    const auto r = resultados.find(nombre);
    if (r == resultados.end() || r->second == Resultado::Bien) return true;
    if (r->second == Resultado::Fallo) rt::raise(rt::kInvalidCall, "fallo en " + nombre);
    return false;
  }
};

Registro registro;

}  // namespace

// The steps, stood in for.
bool clsDravonSalida::booObtenerValoresPDF(const rt::CollectionRef&, bool p_booInternet, bool p_booQEL) {
  registro.booInternetRecibido = p_booInternet;
  registro.booQELRecibido = p_booQEL;
  return registro.paso("booObtenerValoresPDF");
}
bool clsDravonSalida::booObtenerValoresImpresion(const rt::CollectionRef&, bool) {
  return registro.paso("booObtenerValoresImpresion");
}
bool clsDravonSalida::booObtenerValoresInternetXML(const rt::CollectionRef&, const rt::CollectionRef& p_DatosInternet) {
  registro.datosInternetRecibidos = p_DatosInternet;
  return registro.paso("booObtenerValoresInternetXML");
}
bool clsDravonSalida::booObtenerInforAdicExistencias(const rt::CollectionRef&) {
  return registro.paso("booObtenerInforAdicExistencias");
}
bool clsDravonSalida::booCargarEpigrafes310(const rt::CollectionRef&) { return registro.paso("booCargarEpigrafes310"); }
bool clsDravonSalida::booCargarEpigrafesPDF310(const rt::CollectionRef&) {
  return registro.paso("booCargarEpigrafesPDF310");
}
bool clsDravonSalida::booCargarEpigrafes391(const rt::CollectionRef&) { return registro.paso("booCargarEpigrafes391"); }
bool clsDravonSalida::booCargarEpigrafesPDF391(const rt::CollectionRef&) {
  return registro.paso("booCargarEpigrafesPDF391");
}

namespace {

class ValoresCalculados : public ::testing::Test {
 protected:
  // If the object definitions cannot be loaded, the ASSERT ends SetUp and the test body does not
  // run. The store is handed to dravon only after it has been filled.
  void SetUp() override {
    registro = Registro{};
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*gestor));
    dravon.clsGestorObjetos = gestor;
  }

  // A declaration whose DECLARACION object holds the model.
  rt::CollectionRef declaracion(const std::string& modelo) {
    auto valores = rt::Collection::create();
    auto objeto = rt::Collection::create();
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns a collection.
    EXPECT_TRUE(gestor->booNuevoObjeto("DECLARACION", objeto));
    gestor->booAsignarValor("DECLARACION", "MODELO", modelo, objeto);
    valores->Add(objeto, "DECLARACION");
    return valores;
  }

  bool calcular(const std::string& modelo, bool internet, bool qel = false) {
    return PruebaSalida::ValoresCalculados(dravon, declaracion(modelo), datos, internet, qel);
  }

  std::shared_ptr<clsGestorObjetos> gestor = std::make_shared<clsGestorObjetos>();
  clsDravonSalida dravon;
  rt::CollectionRef datos = rt::Collection::create();
  quarnel::test::BoxRecorder cajas;
};

struct Orden {
  std::string modelo;
  bool internet;
  Pasos pasos;
};

// Expected for each model of the table, in this order, in both modes, and for the unknown model
// too.
const Pasos kComunes{"booObtenerValoresPDF", "booObtenerValoresImpresion"};

// Takes the first list by value, so kComunes stays as it is. Mas(Mas(kComunes, internet), m390)
// gives four names: the PDF step, the print step, the XML step and the stock step.
Pasos Mas(Pasos a, const Pasos& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The internet step comes after the two common ones and before the model's own steps, and only in
// internet mode. So 391 runs four steps on paper and five for the internet.
TEST_F(ValoresCalculados, EveryModelAndModeCallsItsStepsInOrder) {
  const Pasos internet{"booObtenerValoresInternetXML"};
  const Pasos m390{"booObtenerInforAdicExistencias"};
  const Pasos m391{"booCargarEpigrafes391", "booCargarEpigrafesPDF391"};
  const Pasos m310{"booCargarEpigrafes310", "booCargarEpigrafesPDF310"};
  const std::vector<Orden> casos{
      {"300", false, kComunes},
      {"300", true, Mas(kComunes, internet)},
      {"320", false, kComunes},
      {"320", true, Mas(kComunes, internet)},
      {"330", false, kComunes},
      {"330", true, Mas(kComunes, internet)},
      {"331", false, kComunes},
      {"331", true, Mas(kComunes, internet)},
      {"390", false, Mas(kComunes, m390)},
      {"390", true, Mas(Mas(kComunes, internet), m390)},
      {"391", false, Mas(kComunes, m391)},
      {"391", true, Mas(Mas(kComunes, internet), m391)},
      {"310", false, Mas(kComunes, m310)},
      {"310", true, Mas(Mas(kComunes, internet), m310)},
      // A model the table does not know runs no model step.
      {"999", false, kComunes},
  };
  for (const Orden& caso : casos) {
    // SetUp ran once for the whole loop. Without this reset the second case would also see the
    // calls of the first.
    registro = Registro{};
    EXPECT_TRUE(calcular(caso.modelo, caso.internet)) << caso.modelo << " " << caso.internet;
    // Compares the whole list, so a step too many or a repeated one fails just as a wrong order
    // does.
    EXPECT_THAT(registro.llamadas, ElementsAreArray(caso.pasos)) << caso.modelo << " " << caso.internet;
  }
  EXPECT_TRUE(cajas.shown().empty());
}

// Runs once with both flags set and once with both clear, with a reset between the runs so that
// the values of the first do not linger.
TEST_F(ValoresCalculados, TheFlagsAndTheInternetDataReachTheirSteps) {
  EXPECT_TRUE(calcular("300", true, true));
  EXPECT_TRUE(registro.booInternetRecibido);
  EXPECT_TRUE(registro.booQELRecibido);
  EXPECT_EQ(registro.datosInternetRecibidos, datos);
  registro = Registro{};
  EXPECT_TRUE(calcular("300", false, false));
  EXPECT_FALSE(registro.booInternetRecibido);
  EXPECT_FALSE(registro.booQELRecibido);
}

// `falla` is the key put into resultados and `como` its outcome; `pasos` lists the calls up to the
// stop, the failing step included.
struct Fallo {
  std::string modelo;
  bool internet;
  std::string falla;
  Resultado como;
  Pasos pasos;
};

TEST_F(ValoresCalculados, AFailingStepSkipsTheGuardedStepsAfterIt) {
  const std::vector<Fallo> casos{
      {"390", true, "booObtenerValoresPDF", Resultado::Mal, {"booObtenerValoresPDF"}},
      {"390", true, "booObtenerValoresImpresion", Resultado::Mal, kComunes},
      {"390", true, "booObtenerValoresInternetXML", Resultado::Mal, Mas(kComunes, {"booObtenerValoresInternetXML"})},
      {"390", false, "booObtenerInforAdicExistencias", Resultado::Mal,
       Mas(kComunes, {"booObtenerInforAdicExistencias"})},
      // The second epigraph step runs also after the first one failed.
      {"391", false, "booCargarEpigrafes391", Resultado::Mal,
       Mas(kComunes, {"booCargarEpigrafes391", "booCargarEpigrafesPDF391"})},
      {"391", true, "booCargarEpigrafesPDF391", Resultado::Mal,
       Mas(kComunes, {"booObtenerValoresInternetXML", "booCargarEpigrafes391", "booCargarEpigrafesPDF391"})},
      {"310", false, "booCargarEpigrafes310", Resultado::Mal,
       Mas(kComunes, {"booCargarEpigrafes310", "booCargarEpigrafesPDF310"})},
      {"310", true, "booObtenerValoresImpresion", Resultado::Mal, kComunes},
      {"300", true, "booObtenerValoresInternetXML", Resultado::Mal, Mas(kComunes, {"booObtenerValoresInternetXML"})},
      // A fault inside a step fails it like a false does.
      {"310", true, "booObtenerValoresPDF", Resultado::Fallo, {"booObtenerValoresPDF"}},
      {"391", false, "booCargarEpigrafes391", Resultado::Fallo,
       Mas(kComunes, {"booCargarEpigrafes391", "booCargarEpigrafesPDF391"})},
  };
  for (const Fallo& caso : casos) {
    registro = Registro{};
    registro.resultados[caso.falla] = caso.como;
    cajas.clear();
    EXPECT_FALSE(calcular(caso.modelo, caso.internet)) << caso.modelo << " " << caso.falla;
    EXPECT_THAT(registro.llamadas, ElementsAreArray(caso.pasos)) << caso.modelo << " " << caso.falla;
    if (caso.como == Resultado::Fallo) {
      EXPECT_THAT(cajas.shown(), ElementsAre("Obtener Valores Calculados|fallo en " + caso.falla));
    } else {
      EXPECT_TRUE(cajas.shown().empty()) << caso.falla;
    }
  }
}

TEST_F(ValoresCalculados, AModelThatCannotBeReadRunsOnlyTheUnguardedFirstStep) {
  // No DECLARACION object: reading the model faults.
  EXPECT_FALSE(PruebaSalida::ValoresCalculados(dravon, rt::Collection::create(), datos, true, false));
  EXPECT_THAT(registro.llamadas, ElementsAre("booObtenerValoresPDF"));
  ASSERT_EQ(cajas.titles().size(), 1u);
  EXPECT_EQ(cajas.titles()[0], "Obtener Valores Calculados");
}

TEST_F(ValoresCalculados, WithoutAnObjectStoreTheModelReadFaultsInsteadOfCrashing) {
  // Drops only dravon's pointer. The declaration is still built with its model through the
  // fixture's own, so the absent store is the one cause of the fault.
  dravon.clsGestorObjetos.reset();
  EXPECT_FALSE(calcular("300", false));
  EXPECT_THAT(registro.llamadas, ElementsAre("booObtenerValoresPDF"));
  ASSERT_EQ(cajas.titles().size(), 1u);
  EXPECT_EQ(cajas.titles()[0], "Obtener Valores Calculados");
}

}  // namespace
