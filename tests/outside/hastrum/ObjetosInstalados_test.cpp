// The installation's own definition files: they load, define every object and
// property the system uses with the right type and flags, and number codes
// and boxes so that every model's declarations gather and renumber cleanly.
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "tests/outside/hastrum/StoreFixture.h"

namespace {

using hastrum_test::Almacen;

// One catalogue row, kept as text. The last two fields hold marks such as "N!", "Y?" or "Y!",
// which the flag test compares literally; rows with other marks are not checked there.
struct Esperada {
  std::string objeto, propiedad, tipo, obligatorio, negativos;
};

// The object and property list of tests/outside/hastrum/catalogue-properties.csv.
std::vector<Esperada> catalogo() {
  // If the file cannot be opened, the loop does not run and the list is empty. The minimum of 400
  // rows in the first test below turns that into a failure.
  std::ifstream f(quarnel::test::sourcePath("tests/outside/hastrum/catalogue-properties.csv"));
  std::vector<Esperada> filas;
  std::string linea;
  bool cabecera = true;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    // The first line that is neither blank nor a # comment is the column header, wherever it
    // stands.
    if (cabecera) {
      cabecera = false;
      continue;
    }
    // A plain split at commas, without support for quoted fields. Columns after the fifth are
    // ignored, and a short row leaves the remaining fields empty.
    std::stringstream campos(linea);
    Esperada e;
    std::getline(campos, e.objeto, ',');
    std::getline(campos, e.propiedad, ',');
    std::getline(campos, e.tipo, ',');
    std::getline(campos, e.obligatorio, ',');
    std::getline(campos, e.negativos, ',');
    filas.push_back(e);
  }
  return filas;
}

// A declaration model with the amount its own boxes are shifted by. The two object lists hold the
// same names in different orders, as gathering for output and building box rows go through them
// differently.
struct Modelo {
  const char* modelo;
  std::int32_t desplazamiento;
  std::vector<std::string> objetos;   // creation and print order
  std::vector<std::string> partidas;  // box-row order
};

// Differs from kFilas only in where DECLARACION stands. Both must be defined above kModelos, which
// copies them: objects of one file are initialised from top to bottom.
const std::vector<std::string> kLista = {"DEC_300",    "DEC_310",  "DEC_331", "DEC_390", "DECLARACION",
                                         "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
const std::vector<std::string> kFilas = {"DECLARACION", "DEC_300",  "DEC_310", "DEC_331", "DEC_390",
                                         "DECLARANTE",  "INTERNET", "OTROS",   "FACTURAS"};

// Works on its own copy, so the shared lists stay unchanged. DEC_391 goes right behind DEC_390,
// giving ten objects instead of nine; a list without DEC_390 comes back as it was.
std::vector<std::string> con391(std::vector<std::string> lista) {
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (lista[i] == "DEC_390") {
      lista.insert(lista.begin() + static_cast<std::ptrdiff_t>(i) + 1, "DEC_391");
      break;
    }
  }
  return lista;
}

// clang-format off
const std::vector<Modelo> kModelos = {
    {"300", 1000, kLista, kFilas}, {"320", 1000, kLista, kFilas}, {"330", 1000, kLista, kFilas},
    {"310", 2000, kLista, kFilas}, {"331", 3000, kLista, kFilas}, {"390", 4000, kLista, kFilas},
    {"391", 5000, con391(kLista), con391(kFilas)},
};
// clang-format on

// How the barcode record's box table renumbers a box of a declaration.
std::int32_t renumerar(std::int32_t n, std::int32_t desplazamiento) {
  // Three ranges fold onto low numbers, which is how two boxes can meet. With offset 1000, boxes
  // 1005, 6005 and 7005 all become 5, while 2005 becomes 1005. Boxes below 1000 or above 8000 keep
  // their number.
  if (n >= 1000 && n <= 6000) return n - desplazamiento;
  if (n >= 6001 && n <= 7000) return n - 6000;
  if (n >= 7001 && n <= 8000) return n - 7000;
  return n;
}

// Loads the installed files once for the whole suite and shares the result through static members.
// The tests must therefore only query the manager: a reload in one would change what the others
// see.
class HastrumInstallation : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    almacen = new Almacen;
    // Catches the box of a failed load; the reason is printed from strErrorCarga instead.
    quarnel::test::BoxRecorder sink;
    const std::string carpeta = quarnel::test::installPath("_OBJ/");
    cargado = almacen->cargarDe(carpeta + "OBJ_OBJ.TXT", carpeta + "OBJ_PRO.TXT");
    if (!cargado) std::cerr << almacen->gestor->strErrorCarga() << "\n";
  }
  static void TearDownTestSuite() {
    delete almacen;
    almacen = nullptr;
  }
  // A fatal failure here keeps the test body from running, so a failed load is reported as such
  // and not as a long list of wrong properties.
  void SetUp() override { ASSERT_TRUE(cargado); }
  clsGestorObjetos& g() { return *almacen->gestor; }
  // Copies the names into a vector in the order the manager gives them, so they can be compared
  // directly with the catalogue.
  std::vector<std::string> propiedades(const std::string& objeto) {
    auto lista = rt::Collection::create();
    g().ObtenerPropiedades(objeto, lista);
    std::vector<std::string> nombres;
    for (const auto& item : *lista) nombres.push_back(item.toString());
    return nombres;
  }

  static inline Almacen* almacen = nullptr;
  static inline bool cargado = false;
};

TEST_F(HastrumInstallation, DefinesEveryCataloguedPropertyWithItsTypeAndNothingElse) {
  const std::vector<Esperada> esperadas = catalogo();
  ASSERT_GT(esperadas.size(), 400u);
  std::map<std::string, std::vector<std::string>> porObjeto;
  for (const Esperada& e : esperadas) {
    porObjeto[e.objeto].push_back(e.propiedad);
    EXPECT_EQ(g().strTipo(e.objeto, e.propiedad), e.tipo) << e.objeto << "." << e.propiedad;
  }
  // Nine objects are common to the models, and DEC_391 is the tenth.
  ASSERT_EQ(porObjeto.size(), 10u);
  for (const auto& [objeto, nombres] : porObjeto) {
    EXPECT_TRUE(g().booNuevoObjeto(objeto, rt::Collection::create())) << objeto;
    // Comparing whole vectors also catches an extra property or a changed order, which the type
    // check above cannot see.
    EXPECT_EQ(propiedades(objeto), nombres) << objeto;
  }
}

TEST_F(HastrumInstallation, FlagsKeepTheRulesReachable) {
  std::map<std::string, rt::CollectionRef> valores;
  for (const Esperada& e : catalogo()) {
    auto& v = valores[e.objeto];
    // The reference is to the map's own entry, so the empty object is created at the first
    // property of its class and reused for the rest.
    if (!v) v = almacen->nuevo(e.objeto);
    const std::string nombre = e.objeto + "." + e.propiedad;
    // A new object is all empty: a mandatory property reads as missing.
    const bool obligatorio = g().booFaltaDatoObligatorio(e.objeto, e.propiedad, v);
    // "N!" demands that the property is not mandatory and "Y?" that it is. Any other mark leaves
    // the installation free to choose.
    if (e.obligatorio == "N!") {
      EXPECT_FALSE(obligatorio) << nombre;
    }
    if (e.obligatorio == "Y?") {
      EXPECT_TRUE(obligatorio) << nombre;
    }
    if (e.negativos == "Y!") {
      EXPECT_TRUE(g().booAdmiteNegativos(e.objeto, e.propiedad)) << nombre;
    }

    EXPECT_FALSE(rt::Trim(g().strDescripcion(e.objeto, e.propiedad, "C")).empty()) << nombre;
    const std::string tipo = g().strTipo(e.objeto, e.propiedad);
    // The loader refuses IMPORTE on other types too; here the rule is checked on the loaded
    // result, together with two decimals for every CUR.
    if (g().strFormato(e.objeto, e.propiedad) == "IMPORTE") {
      EXPECT_EQ(tipo, "CUR") << nombre;
    }
    if (tipo == "CUR") {
      EXPECT_EQ(g().lngDecimales(e.objeto, e.propiedad), 2) << nombre;
    }
  }
}

TEST_F(HastrumInstallation, CodesAreUniqueAcrossAllObjects) {
  std::map<std::int32_t, std::string> codigos;
  for (const Esperada& e : catalogo()) {
    const std::int32_t codigo = g().lngCodigo(e.objeto, e.propiedad);
    EXPECT_GT(codigo, 0);
    // emplace keeps the first entry when the code is taken, so donde still names the earlier owner
    // and the message can show both properties.
    const auto [donde, nuevo] = codigos.emplace(codigo, e.objeto + "." + e.propiedad);
    EXPECT_TRUE(nuevo) << codigo << ": " << donde->second << " and " << e.objeto << "." << e.propiedad;
  }
}

TEST_F(HastrumInstallation, EveryModelGathersAndRenumbersWithoutCollision) {
  for (const Modelo& m : kModelos) {
    SCOPED_TRACE(m.modelo);
    auto declaracion = rt::Collection::create();
    // Added under its name as key, which is how the loops below fetch each object again.
    for (const std::string& objeto : m.objetos) declaracion->Add(almacen->nuevo(objeto), objeto);

    // One pair of collections serves the whole model, so every object adds to what the earlier
    // ones have left there.
    auto imp = rt::Collection::create();
    auto fic = rt::Collection::create();
    for (const std::string& objeto : m.objetos) {
      const rt::CollectionRef v = declaracion->Item(objeto).toCollection();
      EXPECT_TRUE(g().booAgregarMAC_IMP(v, objeto, imp, false)) << objeto;
      EXPECT_TRUE(g().booAgregarMAC_FIC(v, objeto, fic, false)) << objeto;
    }

    auto filas = rt::Collection::create();
    for (const std::string& objeto : m.partidas) {
      EXPECT_TRUE(g().booAgregarPartidas(declaracion->Item(objeto).toCollection(), objeto, filas));
    }
    // Guards the loop below, which would pass without checking anything if no rows were gathered.
    ASSERT_GT(filas->Count(), 100);
    std::map<std::int32_t, std::int32_t> renumeradas;  // new number -> box
    for (const auto& item : *filas) {
      const std::int32_t caja = item.toCollection()->Item("PARTIDA").toLong();
      // Two rows clash when their new numbers match. With offset 2000, box 2005 becomes 5 and
      // would collide with a box already numbered 5; the stored original box lets the message name
      // both.
      const auto [donde, nuevo] = renumeradas.emplace(renumerar(caja, m.desplazamiento), caja);
      EXPECT_TRUE(nuevo) << "boxes " << donde->second << " and " << caja << " both become " << donde->first;
    }
  }
}

TEST_F(HastrumInstallation, DataFileBoxesReachTheirProperty) {
  const std::vector<std::string> compartidos = {"DECLARACION", "DECLARANTE"};
  const std::map<std::string, std::int32_t> propios = {
      {"DEC_300", 1000}, {"DEC_310", 2000}, {"DEC_331", 3000}, {"DEC_390", 4000}, {"DEC_391", 5000}};
  // renumerar folds this range onto 1 to 1000, so no property may use it.
  for (std::int32_t caja = 7001; caja <= 8000; ++caja) EXPECT_FALSE(g().booExistePartida(caja)) << caja;

  for (const Modelo& m : kModelos) {
    // A shared object's box is written as it stands: with the model's
    // offset added it must not land on another property.
    for (const std::string& objeto : compartidos) {
      for (const std::string& propiedad : propiedades(objeto)) {
        const std::int32_t caja = g().lngPartida(objeto, propiedad);
        // Zero means the property has no box. For the others, a shared box 5 under model 300
        // requires that 1005 does not exist.
        if (caja) {
          EXPECT_FALSE(g().booExistePartida(caja + m.desplazamiento)) << m.modelo << " " << caja;
        }
      }
    }
  }
  // A model object's form box k is found as offset + k.
  for (const auto& [objeto, desplazamiento] : propios) {
    for (const std::string& propiedad : propiedades(objeto)) {
      const std::int32_t caja = g().lngPartida(objeto, propiedad);
      // Every property of a model object needs a box strictly inside its own thousand: 1001 to
      // 1999 for DEC_300. A property without one returns 0 and fails here.
      ASSERT_GT(caja, desplazamiento) << objeto << "." << propiedad;
      ASSERT_LT(caja, desplazamiento + 1000) << objeto << "." << propiedad;
      std::string o, p;
      // Looks the box up in reverse and fills both names, proving that the number leads back to
      // the same property.
      ASSERT_TRUE(g().booObtenerObjetoPropiedad(caja, o, p));
      EXPECT_EQ(o + "." + p, objeto + "." + propiedad);
    }
  }
}

TEST_F(HastrumInstallation, LengthsFitWhatTheOutputsBuild) {
  std::int32_t ancho = 0;
  for (const char* libro : {"EMI", "REC"}) {
    for (int fila = 1; fila <= 12; ++fila) {
      // These names use two digits, as in EMI_SERIE_01, unlike the EPIGRAFE_ names below, which
      // carry the bare number.
      const std::string nn = rt::ZeroPad(fila, 2);
      const std::int32_t serie = g().lngLongitud("FACTURAS", std::string(libro) + "_SERIE_" + nn);
      const std::int32_t inicio = g().lngLongitud("FACTURAS", std::string(libro) + "_INICIO_" + nn);
      const std::int32_t fin = g().lngLongitud("FACTURAS", std::string(libro) + "_FIN_" + nn);
      EXPECT_GE(serie, 8);
      EXPECT_GE(inicio, 9);
      EXPECT_GE(fin, 9);
      // Keeps the widest row found in either book. The minimums add up to 26 characters, or 312
      // for twelve rows; the limit of 390 allows at most 32 per row, since 33 would need 396.
      ancho = std::max(ancho, serie + inicio + fin);
    }
  }
  EXPECT_LE(12 * ancho, 390);
  EXPECT_GE(g().lngLongitud("OTROS", "PDF_FACTURAS_EMI"), 390);
  EXPECT_GE(g().lngLongitud("OTROS", "PDF_FACTURAS_REC"), 390);

  EXPECT_EQ(g().lngLongitud("DECLARANTE", "CODENT"), 4);
  EXPECT_EQ(g().lngLongitud("DECLARANTE", "CODSUC"), 4);
  EXPECT_EQ(g().lngLongitud("DECLARANTE", "DIGCON"), 2);
  EXPECT_EQ(g().lngLongitud("DECLARANTE", "NUMCTA"), 10);
  EXPECT_GT(g().lngLongitud("INTERNET", "XML_NOM_FIC_AJUSTADO"), 0);
  for (int fila = 1; fila <= 6; ++fila) EXPECT_GE(g().lngLongitud("DEC_310", "EPIGRAFE_" + std::to_string(fila)), 6);
  for (int fila = 1; fila <= 5; ++fila) EXPECT_GE(g().lngLongitud("DEC_391", "EPIGRAFE_" + std::to_string(fila)), 7);
}

TEST_F(HastrumInstallation, AmountsOfModel391HaveAFormBox) {
  for (const std::string& propiedad : propiedades("DEC_391")) {
    // Only amounts are held to the rule. An amount without a box reads as 0 and fails the lower
    // bound.
    if (g().strFormato("DEC_391", propiedad) != "IMPORTE") continue;
    const std::int32_t caja = g().lngPartida("DEC_391", propiedad);
    EXPECT_GT(caja, 5000) << propiedad;
    EXPECT_LT(caja, 6000) << propiedad;
  }
}

}  // namespace
