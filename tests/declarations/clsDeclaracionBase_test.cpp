// The contract every model class implements: object lists and their orders
// (one parameterised test over every model class of this build), value
// gathering, the validation flow and the reporting of findings.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/Modelos.h"
#include "declarations/clsDeclaracion300.h"
#include "declarations/clsDeclaracion331.h"
#include "runtime/Fault.h"
#include "tests/declarations/EntornoDeclaracion.h"
#include "tests/support/GestoresInstalados.h"

namespace decl_test {
namespace {

using Lista = std::vector<std::string>;

// Creation order that booNuevo must produce for six of the seven models. The tests compare whole
// vectors, so a moved, missing or extra object fails them as well as a renamed one.
const Lista kLista{"DEC_300",    "DEC_310",  "DEC_331", "DEC_390", "DECLARACION",
                   "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
// Same nine objects with DECLARACION moved to the front and the rest in unchanged order. It is the
// order of the box rows, and for model 331 that of the file values too.
const Lista kDeclaracionPrimero{"DECLARACION", "DEC_300",  "DEC_310", "DEC_331", "DEC_390",
                                "DECLARANTE",  "INTERNET", "OTROS",   "FACTURAS"};
// Model 391 has its own object after DEC_390 in every list.
const Lista kLista391{"DEC_300",     "DEC_310",    "DEC_331",  "DEC_390", "DEC_391",
                      "DECLARACION", "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
const Lista kDeclaracionPrimero391{"DECLARACION", "DEC_300",    "DEC_310",  "DEC_331", "DEC_390",
                                   "DEC_391",     "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};

// The store, recording the object of each gathering call; it refuses the
// object named in `rechazar` for booNuevoObjeto and fails the box rows of
// `sinPartidas`.
class AlmacenQueAnota : public AlmacenConFallos {
 public:
  // A refusal returns before the base call, so the collection stays untouched and no fault is
  // raised. That separates a plain false from the fault of a duplicate key.
  bool booNuevoObjeto(const std::string& o, const rt::CollectionRef& c) override {
    if (o == rechazar) return false;
    return clsGestorObjetos::booNuevoObjeto(o, c);
  }
  // The name is noted before delegating, so an object whose gathering then fails is still on
  // record. The lists are never cleared: a test that compares them whole has to gather once per
  // store.
  bool booAgregarMAC_FIC(const rt::CollectionRef& v, const std::string& o, const rt::CollectionRef& d,
                         bool r) override {
    fic.push_back(o);
    return clsGestorObjetos::booAgregarMAC_FIC(v, o, d, r);
  }
  bool booAgregarPartidas(const rt::CollectionRef& v, const std::string& o, const rt::CollectionRef& p) override {
    partidas.push_back(o);
    // The check comes after the recording, so the failing object is the last name in `partidas`
    // when the caller stops there.
    if (o == sinPartidas) return false;
    return clsGestorObjetos::booAgregarPartidas(v, o, p);
  }
  bool booAgregarMAC_IMP(const rt::CollectionRef& v, const std::string& o, const rt::CollectionRef& d,
                         bool r) override {
    imp.push_back(o);
    return clsGestorObjetos::booAgregarMAC_IMP(v, o, d, r);
  }
  std::string rechazar, sinPartidas;
  Lista fic, partidas, imp;
};

Lista Claves(const rt::Collection& c) {
  Lista claves;
  // Collection positions run from 1 to Count() inclusive. An empty collection gives an empty list.
  for (std::int32_t i = 1; i <= c.Count(); ++i) claves.push_back(c.KeyAt(i));
  return claves;
}

// ---- Object lists and orders of every model class --------------------------------

struct ListasDeModelo {
  std::string modelo;
  // `objetos` serves twice: as the keys expected after booNuevo and as the order expected from
  // booObtenerMAC_IMP. The other two are needed because file values and box rows may each follow
  // an order of their own.
  Lista objetos, fic, partidas;
};

class ListasDelContrato : public testing::TestWithParam<ListasDeModelo> {
 protected:
  // A fatal assertion here makes GoogleTest skip the test body, so the tests can dereference
  // `modelo` without checking it again.
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(almacen));
    modelo = modelos::CrearDeclaracion(GetParam().modelo);
    ASSERT_NE(modelo, nullptr);
  }
  // Declared first, so it is built before the store and the model and destroyed after them; boxes
  // shown at any point of their lives are recorded.
  quarnel::test::BoxRecorder cajas;
  AlmacenQueAnota almacen;
  std::unique_ptr<iDeclaracion> modelo;
};

TEST_P(ListasDelContrato, CreatesGathersAndDumpsItsObjectsInTheirOrders) {
  auto declaracion = rt::Collection::create();
  // Has to precede both gathering calls, which read the objects it puts into the declaration.
  ASSERT_TRUE(modelo->booNuevo(almacen, declaracion));
  EXPECT_EQ(Claves(*declaracion), GetParam().objetos);

  auto fic = rt::Collection::create();
  ASSERT_TRUE(modelo->booObtenerMAC_FIC(almacen, declaracion, fic));
  EXPECT_EQ(almacen.fic, GetParam().fic);
  EXPECT_EQ(almacen.partidas, GetParam().partidas);
  // Count() is also the last position, so this asks for the table of box rows to be the final
  // entry, behind the values of every object.
  ASSERT_EQ(fic->KeyAt(fic->Count()), "TABLA_PARTIDAS");
  EXPECT_GT(fic->Item("TABLA_PARTIDAS").toCollection()->Count(), 0);

  auto imp = rt::Collection::create();
  ASSERT_TRUE(modelo->booObtenerMAC_IMP(almacen, declaracion, imp));
  // The dump follows the creation order even where the file values don't: for model 331 `fic`
  // starts with DECLARACION, but `imp` starts with DEC_300.
  EXPECT_EQ(almacen.imp, GetParam().objetos);
  EXPECT_TRUE(cajas.shown().empty());
}

// The second call receives the collection the first one filled. It must neither fault on keys that
// are already there nor append to them, so a caller may reuse its collection.
TEST_P(ListasDelContrato, GatheringTwiceGivesTheSameContent) {
  auto declaracion = rt::Collection::create();
  ASSERT_TRUE(modelo->booNuevo(almacen, declaracion));
  auto fic = rt::Collection::create();
  ASSERT_TRUE(modelo->booObtenerMAC_FIC(almacen, declaracion, fic));
  // A copy of the keys, since the second call works on the same `fic` and would change both sides
  // of the comparison.
  const Lista primera = Claves(*fic);
  ASSERT_TRUE(modelo->booObtenerMAC_FIC(almacen, declaracion, fic));
  EXPECT_EQ(Claves(*fic), primera);
  auto imp = rt::Collection::create();
  ASSERT_TRUE(modelo->booObtenerMAC_IMP(almacen, declaracion, imp));
  const std::int32_t cuantos = imp->Count();
  ASSERT_TRUE(modelo->booObtenerMAC_IMP(almacen, declaracion, imp));
  EXPECT_EQ(imp->Count(), cuantos);
}

INSTANTIATE_TEST_SUITE_P(Modelos, ListasDelContrato,
                         testing::Values(ListasDeModelo{"300", kLista, kLista, kDeclaracionPrimero},
                                         ListasDeModelo{"320", kLista, kLista, kDeclaracionPrimero},
                                         ListasDeModelo{"330", kLista, kLista, kDeclaracionPrimero},
                                         ListasDeModelo{"331", kLista, kDeclaracionPrimero, kDeclaracionPrimero},
                                         ListasDeModelo{"310", kLista, kLista, kDeclaracionPrimero},
                                         ListasDeModelo{"390", kLista, kLista, kDeclaracionPrimero},
                                         ListasDeModelo{"391", kLista391, kLista391, kDeclaracionPrimero391}),
                         [](const testing::TestParamInfo<ListasDeModelo>& info) {
                           // Becomes part of the test name, for example Modelo300. GoogleTest
                           // requires such names to be unique and made of letters, digits or
                           // underscores.
                           return "Modelo" + info.param.modelo;
                         });

TEST(TablaDeModelos, ChoosesTheClassOfEachModel) {
  // The three codes share one class. The temporary unique_ptr frees the object at the end of the
  // statement, so the cast pointer is only compared with null and never kept.
  for (const char* m : {"300", "320", "330"})
    EXPECT_NE(dynamic_cast<clsDeclaracion300*>(modelos::CrearDeclaracion(m).get()), nullptr) << m;
  EXPECT_NE(dynamic_cast<clsDeclaracion331*>(modelos::CrearDeclaracion("331").get()), nullptr);
  // The trailing blank must make the lookup fail: codes are matched exactly, without trimming, and
  // an unknown one gives null instead of a default class.
  EXPECT_EQ(modelos::CrearDeclaracion("300 "), nullptr);
}

// The table agrees with each class and with the installed definitions: the
// own object it names is the one the class validates first, and every box
// of that object lies within the model's offset and the next thousand.
TEST(TablaDeModelos, TheOwnObjectAndTheOffsetAgreeWithTheClassAndTheBoxes) {
  clsGestorObjetos gestor;
  ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(gestor));
  // Pins the size of the table, so a row added or lost is noticed here and the loop below cannot
  // pass over an empty table.
  ASSERT_EQ(modelos::Modelos().size(), 7u);
  // Bound by reference because BuscarModelo is compared by address: it has to return the table's
  // own row, and a copy in the loop would never match.
  for (const modelos::Modelo& m : modelos::Modelos()) {
    SCOPED_TRACE(std::string(m.codigo));
    EXPECT_EQ(modelos::BuscarModelo(std::string(m.codigo)), &m);
    const std::unique_ptr<iDeclaracion> clase = modelos::CrearDeclaracionDeLaTabla(std::string(m.codigo));
    const auto* base = dynamic_cast<const clsDeclaracionBase*>(clase.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->descripcion().objetoPropio, m.objeto);
    const std::string objeto(m.objeto);
    auto propiedades = rt::Collection::create();
    gestor.ObtenerPropiedades(objeto, propiedades);
    int casillas = 0;
    for (const rt::Variant& propiedad : *propiedades) {
      const std::int32_t partida = gestor.lngPartida(objeto, propiedad.toString());
      // Zero marks a property without a box; it has no place in the model's range and is left out
      // of the count.
      if (partida == 0) continue;
      ++casillas;
      // Both bounds are exclusive: with an offset of 1000, boxes 1001 to 1999 pass, while 1000 and
      // 2000 fail.
      EXPECT_GT(partida, m.desplazamiento) << propiedad.toString();
      EXPECT_LT(partida, m.desplazamiento + 1000) << propiedad.toString();
    }
    // Without this, an object with no properties or no boxes would pass, since the range checks
    // would never run.
    EXPECT_GT(casillas, 0);
  }
}

// A stand-in makes the model objects while it lives; the table's own classes
// stay reachable, and the previous creator comes back after it.
TEST(TablaDeModelos, AStandInCreatorHoldsForItsScope) {
  int pedidos = 0;
  {
    // Counts its calls and returns null, so a null result shows that the request came here and not
    // to the table.
    modelos::CreadorModeloDePrueba sustituto{[&](const std::string&) -> std::unique_ptr<iDeclaracion> {
      ++pedidos;
      return nullptr;
    }};
    EXPECT_EQ(modelos::CrearDeclaracion("300"), nullptr);
    EXPECT_NE(modelos::CrearDeclaracionDeLaTabla("300"), nullptr);
    {
      modelos::CreadorModeloDePrueba reales{modelos::CrearDeclaracionDeLaTabla};
      EXPECT_NE(modelos::CrearDeclaracion("331"), nullptr);
    }
    EXPECT_EQ(modelos::CrearDeclaracion("331"), nullptr);
  }
  EXPECT_EQ(pedidos, 2);
  EXPECT_NE(modelos::CrearDeclaracion("300"), nullptr);
}

// ---- Value gathering: refusals and faults ------------------------------------------

class Gathering : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(almacen)); }
  quarnel::test::BoxRecorder cajas;
  AlmacenQueAnota almacen;
  clsDeclaracion300 modelo;
  rt::CollectionRef declaracion = rt::Collection::create();
};

TEST_F(Gathering, AnObjectAlreadyInTheDeclarationFaultsInAgregarObjetoAndStops) {
  // The key differs from the first object of the list only in case, and still clashes: collection
  // keys are compared without regard to case. The count of 1 below shows that nothing was added
  // after the clash.
  declaracion->Add(rt::Collection::create(), "dec_300");
  EXPECT_FALSE(modelo.booNuevo(almacen, declaracion));
  EXPECT_EQ(declaracion->Count(), 1);
  ASSERT_EQ(cajas.titles().size(), 1u);
  EXPECT_EQ(cajas.titles()[0], "Agregar Objeto");
}

TEST_F(Gathering, ARefusedObjectStopsWithoutABoxAndKeepsTheObjectsBefore) {
  // Sixth in the creation order, so exactly five objects stay in the declaration. booNuevo does
  // not roll back; after a false the caller holds a partly filled collection.
  almacen.rechazar = "DECLARANTE";
  EXPECT_FALSE(modelo.booNuevo(almacen, declaracion));
  EXPECT_EQ(Claves(*declaracion), (Lista{"DEC_300", "DEC_310", "DEC_331", "DEC_390", "DECLARACION"}));
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(Gathering, FailedBoxRowsLeaveTheFileValuesWithoutTheTable) {
  ASSERT_TRUE(modelo.booNuevo(almacen, declaracion));
  // Fourth in the box row order, behind DECLARACION, DEC_300 and DEC_310. The file values of all
  // nine objects are gathered before that, and the table is added only once every object's rows
  // have succeeded, so `fic` ends up filled but without TABLA_PARTIDAS.
  almacen.sinPartidas = "DEC_331";
  auto fic = rt::Collection::create();
  EXPECT_FALSE(modelo.booObtenerMAC_FIC(almacen, declaracion, fic));
  EXPECT_EQ(almacen.fic, kLista);
  EXPECT_FALSE(fic->Exists("TABLA_PARTIDAS"));
  EXPECT_GT(fic->Count(), 0);
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(Gathering, AnObjectMissingFromTheValuesFaultsUnderTheMemberTitle) {
  ASSERT_TRUE(modelo.booNuevo(almacen, declaracion));
  declaracion->Remove("OTROS");
  auto fic = rt::Collection::create();
  EXPECT_FALSE(modelo.booObtenerMAC_FIC(almacen, declaracion, fic));
  auto imp = rt::Collection::create();
  EXPECT_FALSE(modelo.booObtenerMAC_IMP(almacen, declaracion, imp));
  // Each method turns the fault into a false and one box under its own title, so the two titles
  // appear in call order.
  EXPECT_EQ(cajas.titles(), (Lista{"Obtener MAC FIC", "Obtener MAC IMP"}));
}

TEST_F(Gathering, DebugValoresDumpsEveryObjectItHoldsAndPassesOverTheRest) {
  quarnel::test::TempDir carpeta;
  ASSERT_TRUE(modelo.booNuevo(almacen, declaracion));
  // Unlike the gathering methods, the dump treats an absent object as nothing to write: no file,
  // no fault and no box.
  declaracion->Remove("FACTURAS");
  modelo.DebugValores(carpeta.path(), almacen, declaracion);
  EXPECT_TRUE(quarnel::test::exists(carpeta.file("_TMP/DEC_300.TXT")));
  EXPECT_TRUE(quarnel::test::exists(carpeta.file("_TMP/OTROS.TXT")));
  EXPECT_FALSE(quarnel::test::exists(carpeta.file("_TMP/FACTURAS.TXT")));
  modelo.DebugValores(carpeta.path(), almacen, declaracion);  // the folder exists already
  EXPECT_TRUE(cajas.shown().empty());
}

// ---- Validation flow and reporting ------------------------------------------------------

class Flujo : public EntornoDeclaracion {};

// The baseline of this group: most later tests make the same two calls and then change a few
// values, so the entries they see come from those changes alone.
TEST_F(Flujo, AValidReturnPassesWithoutEntries) {
  Preparar("300");
  Valida300();
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty());
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(Flujo, AnEntryCarriesNumberCodeTypeTextWithItsDetailAndReference) {
  Preparar("300");
  Valida300();
  Poner("DECLARANTE", "NIF", "12345678A");
  EXPECT_FALSE(Validar());
  const auto entradas = Entradas();
  ASSERT_EQ(entradas.size(), 1u);
  EXPECT_EQ(entradas[0].numero, 7);
  EXPECT_EQ(entradas[0].codigo, "010");
  EXPECT_EQ(entradas[0].tipo, "GRV");
  EXPECT_EQ(entradas[0].texto, Texto("010", "GRV") + "12345678A");
  // The line above follows whatever the message catalogue holds; this one fixes the wording, so a
  // change in the catalogue shows up too.
  EXPECT_EQ(entradas[0].texto, "NIF del declarante no válido: 12345678A");
  EXPECT_EQ(entradas[0].referencia, "REF-PRUEBA");
}

TEST_F(Flujo, MissingDeclarantDataIsReportedInPropertyOrderAndStopsTheValidation) {
  Preparar("300");
  Valida300();
  Poner("DECLARANTE", "NIF", "");
  Poner("DECLARANTE", "NOMBRE", "");
  Poner("DECLARACION", "EJERCICIO", std::int32_t{1999});  // would be "004"
  EXPECT_FALSE(Validar());
  const auto entradas = Entradas();
  // Both missing values are reported before the flow stops, so one run names every gap. The wrong
  // year, set as well, leaves no "004" entry.
  ASSERT_EQ(Codigos(), (Lista{"095 GRV", "095 GRV"}));
  EXPECT_EQ(entradas[0].texto, Texto("095", "GRV") + "NIF del declarante");
  EXPECT_EQ(entradas[1].texto, Texto("095", "GRV") + "Apellidos y nombre o razón social del declarante");
}

TEST_F(Flujo, ANegativeAmountOfTheModelObjectStopsBeforeTheRules) {
  Preparar("300");
  Valida300();
  Poner("DEC_300", "INGRESAR", "-1");
  Poner("DECLARACION", "EJERCICIO", std::int32_t{1999});  // would be "004"
  EXPECT_FALSE(Validar());
  ASSERT_EQ(Codigos(), (Lista{"136 GRV"}));
  EXPECT_EQ(Entradas()[0].texto, Texto("136", "GRV") + "Importe a ingresar");
}

TEST_F(Flujo, AnExemptNegativeAmountAndTextsPassTheSignCheck) {
  Preparar("300");
  auto dec300 = declaracion->Item("DEC_300").toCollection();
  // The sign check is called directly here, so the other values needn't form a valid return. An
  // amount on the exempt list may be negative, and a lone minus sign in a text property is not
  // taken for a number.
  Poner("DEC_300", "RESULTADO", "-5");  // exempt
  Poner("DEC_300", "COD_VAR", "-");     // a text
  EXPECT_TRUE(modelo->booValidarCantidadesNoNegativas(*almacen, dec300, errores, "DEC_300", "R"));
  EXPECT_TRUE(Codigos().empty());
}

TEST_F(Flujo, ANegativeWholeNumberIsReportedAndZeroPasses) {
  Preparar("300");
  auto valores = declaracion->Item("DECLARACION").toCollection();
  Poner("DECLARACION", "EJERCICIO", std::int32_t{0});
  EXPECT_TRUE(modelo->booValidarCantidadesNoNegativas(*almacen, valores, errores, "DECLARACION", "R"));
  Poner("DECLARACION", "EJERCICIO", std::int32_t{-1});
  // The reference passed in reaches the entry unchanged. Having a single entry after both calls
  // also proves that the zero left none.
  EXPECT_FALSE(modelo->booValidarCantidadesNoNegativas(*almacen, valores, errores, "DECLARACION", "R"));
  ASSERT_EQ(Codigos(), (Lista{"136 GRV"}));
  EXPECT_EQ(Entradas()[0].texto, Texto("136", "GRV") + "Ejercicio");
  EXPECT_EQ(Entradas()[0].referencia, "R");
}

TEST_F(Flujo, BankAndSettlementFindingsAreAllReportedInRuleOrder) {
  Preparar("300");
  Valida300();
  Poner("DECLARANTE", "CODENT", "2100");
  Poner("DECLARANTE", "CODSUC", "0418");
  Poner("DECLARANTE", "DIGCON", "00");  // wrong control digits
  Poner("DECLARANTE", "NUMCTA", "0200051332");
  Poner("DECLARACION", "RG_BI16", "-1000");  // 221 with the label 16
  EXPECT_FALSE(Validar());
  // A bank finding does not end the validation, unlike missing declarant data or a negative
  // amount: the settlement rules still run and add their entry behind it.
  EXPECT_EQ(Codigos(), (Lista{"025 GRV", "221 GRV"}));
  EXPECT_EQ(Entradas()[1].texto, Texto("221", "GRV") + " 16");
}

TEST_F(Flujo, WarningsAloneAreReportedAndThePassesReturn) {
  Preparar("300");
  Valida300();
  Poner("DECLARACION", "RG_BI7", "100");  // 220 AVI " 7"
  Poner("DECLARACION", "ID_DIF", "0");    // 227 AVI
  // Only GRV entries make Validar fail. A true result therefore doesn't mean an empty list, and
  // the AVI entries still have to be read.
  EXPECT_TRUE(Validar());
  EXPECT_EQ(Codigos(), (Lista{"220 AVI", "227 AVI"}));
  EXPECT_EQ(Entradas()[0].texto, Texto("220", "AVI") + " 7");
}

TEST_F(Flujo, InInternetModeLatePaymentInterestIsTheOnlyEntry) {
  Preparar("300");
  Valida300();
  // Naming a filing file switches the run to internet mode. The two amounts set below pass in
  // paper mode in the next test, so "174" comes from the mode, and its failure ends the flow
  // before the blank NIF is looked at.
  Parametros(carpeta.file("envio.zip"));
  Poner("DEC_300", "INT_DEM", "5");
  Poner("DEC_300", "TOTAL", "105");
  Poner("DECLARANTE", "NIF", "");  // would be "095"
  EXPECT_FALSE(Validar());
  EXPECT_EQ(Codigos(), (Lista{"174 GRV"}));
}

TEST_F(Flujo, PaperModeAndABlankFilingFileNeverRunTheInternetRule) {
  Preparar("300");
  Valida300();
  Poner("DEC_300", "INT_DEM", "5");
  Poner("DEC_300", "TOTAL", "105");
  EXPECT_TRUE(Validar());
  // Spaces or tabs alone count as no filing file, so the run stays in paper mode.
  Parametros("   ");
  EXPECT_TRUE(Validar());
  Parametros(" \t ");
  EXPECT_TRUE(Validar());
  EXPECT_TRUE(Codigos().empty());
}

TEST_F(Flujo, TheFindingTextFollowsTheLanguageOfTheRun) {
  Preparar("300");
  Valida300();
  Parametros("", "E");
  Poner("DECLARACION", "SOL_APLAZ", true);
  Poner("DECLARACION", "REC_DEUDA", true);
  EXPECT_FALSE(Validar());
  ASSERT_EQ(Codigos(), (Lista{"219 GRV"}));
  // The language is given explicitly, and the text is the bare message, since this finding has no
  // detail to append.
  EXPECT_EQ(Entradas()[0].texto, mensajes->strMensaje("219", "GRV", "E"));
}

TEST_F(Flujo, Model331RunsItsDeclarationRulesAfterAFailedDeclarant) {
  Preparar("331");
  Valida331();
  Poner("DECLARANTE", "NIF", "12345678A");                // 010
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2004});  // 004
  Parametros(carpeta.file("envio.zip"));
  Poner("DEC_331", "COD_VAR1", "2");  // 377
  EXPECT_FALSE(Validar());
  // The order shows the flow: declarant, declaration, then the model's own object. In internet
  // mode model 300 stops at its "174", whereas model 331 carries on through all three groups.
  EXPECT_EQ(Codigos(), (Lista{"010 GRV", "004 GRV", "377 GRV"}));
}

TEST_F(Flujo, AFaultReadingTheModeFailsWithoutRunningAnyRule) {
  Preparar("300");
  Valida300();
  // Reading the mode now faults before any rule has run. Validar turns that into false plus a box,
  // so a false with no entries points to a fault and not to a finding.
  modelo->clsGestorParametros = nullptr;
  EXPECT_FALSE(Validar());
  EXPECT_TRUE(Codigos().empty());
  EXPECT_EQ(cajas.titles(), (Lista{"Validar"}));
}

}  // namespace
}  // namespace decl_test
