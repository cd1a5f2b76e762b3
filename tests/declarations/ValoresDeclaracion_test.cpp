// The one reader of a declaration's values: typed reads and writes through
// the installed object store, and the faults a caller's trap sees, a store
// that answers that it did not read or write a value among them. Then every
// example return of examples/, run whole in this process on a store that
// notes each answer, to show that the record loading, the rules and the
// output steps never meet such an answer.
#include "declarations/ValoresDeclaracion.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "driver/Principal.h"
#include "interfaces/ClassIds.h"
#include "interfaces/clsGestorObjetos.h"
#include "runtime/Collection.h"
#include "runtime/Component.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The installed store; with `niega` it answers false to every read and write.
class AlmacenQueNiega : public clsGestorObjetos {
 public:
  bool niega = false;
  bool booObtenerValor(const std::string& o, const std::string& p, rt::Variant& v,
                       const rt::CollectionRef& c) override {
    return clsGestorObjetos::booObtenerValor(o, p, v, c) && !niega;
  }
  bool booAsignarValor(const std::string& o, const std::string& p, const rt::Variant& v,
                       const rt::CollectionRef& c) override {
    return clsGestorObjetos::booAsignarValor(o, p, v, c) && !niega;
  }
};

class ValoresDeclaracion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(almacen));
    for (const char* objeto : {"DECLARACION", "DEC_300"}) {
      auto col = rt::Collection::create();
      ASSERT_TRUE(almacen.booNuevoObjeto(objeto, col));
      declaracion->Add(col, objeto);
    }
  }
  AlmacenQueNiega almacen;
  rt::CollectionRef declaracion = rt::Collection::create();
};

TEST_F(ValoresDeclaracion, ReadsAndWritesEachTypeThroughTheStore) {
  const decl::ValoresDeclaracion v(almacen, declaracion);
  v.asignar("DECLARACION", "MODELO", std::string("300"));
  v.asignar("DECLARACION", "EJERCICIO", std::int32_t{2003});
  v.asignar("DEC_300", "TOTAL", rt::Currency::parse("12.5"));
  v.asignar("DEC_300", "SIN_ACT", true);
  EXPECT_EQ(v.texto("DECLARACION", "MODELO"), "300");
  EXPECT_EQ(v.entero("DECLARACION", "EJERCICIO"), 2003);
  EXPECT_EQ(v.importe("DEC_300", "TOTAL"), rt::Currency::parse("12.5"));
  EXPECT_TRUE(v.marca("DEC_300", "SIN_ACT"));
  // Converted to the type asked for.
  EXPECT_EQ(v.texto("DECLARACION", "EJERCICIO"), "2003");
  EXPECT_EQ(v.objeto("DEC_300"), declaracion->Item("DEC_300").toCollection());
}

TEST_F(ValoresDeclaracion, EveryFaultGoesToTheCaller) {
  const decl::ValoresDeclaracion v(almacen, declaracion);
  // An object the declaration does not hold, a property the store does not
  // define, no declaration at all.
  EXPECT_EQ(quarnel::test::faultOf([&] { v.texto("DEC_391", "RESULTADO"); }), rt::kInvalidCall);
  EXPECT_EQ(quarnel::test::faultOf([&] { v.texto("DECLARACION", "NO_EXISTE"); }), rt::kInvalidCall);
  const decl::ValoresDeclaracion sinDeclaracion(almacen, nullptr);
  EXPECT_EQ(quarnel::test::faultOf([&] { sinDeclaracion.texto("DECLARACION", "MODELO"); }), rt::kObjectRequired);

  // A store that says it did not read or write the value: never taken as
  // the type's initial value.
  almacen.niega = true;
  const auto lectura = quarnel::test::thrownFault([&] { v.importe("DEC_300", "TOTAL"); });
  ASSERT_TRUE(lectura.has_value());
  EXPECT_EQ(lectura->number(), rt::kInvalidCall);
  EXPECT_THAT(lectura->description(), HasSubstr("No se ha podido leer DEC_300.TOTAL"));
  const auto escritura = quarnel::test::thrownFault([&] { v.asignar("DEC_300", "TOTAL", rt::Currency()); });
  ASSERT_TRUE(escritura.has_value());
  EXPECT_THAT(escritura->description(), HasSubstr("No se ha podido escribir DEC_300.TOTAL"));
}

// ---- The example returns, whole, in this process --------------------------------

// What the stores of a run were asked and what they answered.
struct Respuestas {
  std::set<std::string> leidas, escritas;  // "OBJETO.PROPIEDAD"
  std::vector<std::string> negadas;
};
Respuestas respuestas;

// The installed store, noting every read and write with its answer.
class AlmacenQueAnota : public clsGestorObjetos {
 public:
  bool booObtenerValor(const std::string& o, const std::string& p, rt::Variant& v,
                       const rt::CollectionRef& c) override {
    const bool leido = clsGestorObjetos::booObtenerValor(o, p, v, c);
    respuestas.leidas.insert(o + "." + p);
    if (!leido) respuestas.negadas.push_back("leer " + o + "." + p);
    return leido;
  }
  bool booAsignarValor(const std::string& o, const std::string& p, const rt::Variant& v,
                       const rt::CollectionRef& c) override {
    const bool escrito = clsGestorObjetos::booAsignarValor(o, p, v, c);
    respuestas.escritas.insert(o + "." + p);
    if (!escrito) respuestas.negadas.push_back("escribir " + o + "." + p);
    return escrito;
  }
};

struct Ejemplo {
  std::string fichero;  // in examples/
  bool internet;
};
std::ostream& operator<<(std::ostream& os, const Ejemplo& e) {
  return os << e.fichero << (e.internet ? " (internet)" : " (paper)");
}

// Every data file of examples/, in paper mode and in internet mode.
std::vector<Ejemplo> Ejemplos() {
  std::vector<std::string> ficheros;
  for (const auto& entrada : fs::directory_iterator(quarnel::test::sourcePath("examples"))) {
    const std::string nombre = entrada.path().filename().string();
    if (nombre.rfind("sample-", 0) == 0 && nombre.find(".errors.") == std::string::npos &&
        entrada.path().extension() == ".txt")
      ficheros.push_back(nombre);
  }
  std::sort(ficheros.begin(), ficheros.end());
  std::vector<Ejemplo> ejemplos;
  for (const std::string& f : ficheros)
    for (bool internet : {false, true}) ejemplos.push_back({f, internet});
  return ejemplos;
}

class EjemplosEnElProceso : public ::testing::TestWithParam<Ejemplo> {
 protected:
  void SetUp() override {
    respuestas = Respuestas{};
    ASSERT_TRUE(rt::UnregisterClass(ClassIds::kGestorObjetos));
    rt::RegisterClass(ClassIds::kGestorObjetos, "AlmacenQueAnota", [] { return std::make_shared<AlmacenQueAnota>(); });
    rt::setProgramFolder(ejecucion.programa());
  }
  void TearDown() override {
    rt::setProgramFolder("");
    rt::UnregisterClass(ClassIds::kGestorObjetos);
    rt::RegisterClass(ClassIds::kGestorObjetos, "Quarnel_Hastrum.clsGestorObjetos",
                      [] { return std::make_shared<clsGestorObjetos>(); });
  }
  quarnel::test::Ejecucion ejecucion;
  quarnel::test::BoxRecorder cajas;
};

TEST_P(EjemplosEnElProceso, NoReadOrWriteOfTheStoreIsRefused) {
  const Ejemplo& e = GetParam();
  const std::string datos = quarnel::test::readFile(quarnel::test::sourcePath("examples/" + e.fichero));
  ASSERT_FALSE(datos.empty());
  ejecucion.Datos(datos);
  const std::string ini = ejecucion.Ini(e.internet);
  const char* argv[] = {"Quarnel", ini.c_str(), nullptr};
  Principal::LineaOrdenes(2, argv);
  Principal::Main();

  EXPECT_THAT(respuestas.negadas, ::testing::IsEmpty());
  // The record loading, the rules and the derived values all went through
  // the store.
  EXPECT_TRUE(respuestas.escritas.count("DECLARACION.REF_DECL")) << "loading";
  EXPECT_TRUE(respuestas.leidas.count("DECLARANTE.NIF")) << "rules";
  const bool valida = e.fichero.find("findings") == std::string::npos &&
                      (e.internet || e.fichero.find("internet") == std::string::npos);
  if (valida) {
    EXPECT_TRUE(respuestas.escritas.count("OTROS.PDF_TIPO_ENTRADA")) << "output steps";
  }
  EXPECT_EQ(cajas.titles(), quarnel::test::CajasSinFallos(ejecucion.programa()))
      << ::testing::PrintToString(cajas.shown());
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, EjemplosEnElProceso, ::testing::ValuesIn(Ejemplos()), [](const auto& caso) {
  std::string nombre = std::string(caso.param.internet ? "Internet_" : "Paper_") + caso.param.fichero;
  for (char& c : nombre)
    if (c == '-' || c == '.') c = '_';
  return nombre;
});

}  // namespace
