// Creation of the component libraries' classes by class identity, through
// the loader and through each library's own entry points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "driver/Componentes.h"
#include "interfaces/ClassIds.h"
#include "progress/clsGestorProgreso.h"
#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/System.h"
#include "tests/support/TestSupport.h"

namespace {

// Creates objects by class identity in two ways: through the Componentes loader, and through entry
// points looked up on a library's own handle. SetUp sets the program folder before each test
// because library paths are resolved under it, and TearDown clears it again. Loaded libraries and
// the runtime's class table outlive a single test, so a test that registers classes also
// unregisters them, and no object may be kept past its test.
class ComponentesTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::setProgramFolder(quarnel::test::programPath()); }
  void TearDown() override { rt::setProgramFolder(""); }

  // Gives the number of the fault that creation raised, or 0 when it succeeded; the new object is
  // dropped at once. An exception of another type passes through and fails the test.
  static int FaultOf(const std::string& classId) {
    try {
      Componentes::CrearObjeto(classId);
    } catch (const rt::Fault& fault) {
      return fault.number();
    }
    return 0;
  }

  // The library's own handle (the library stays loaded).
  static void* Handle(const std::string& biblioteca) {
    std::string error;
    void* handle = rt::OpenLibrary(Componentes::strRutaBiblioteca(biblioteca), &error);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // Callers therefore assert the handle themselves.
    EXPECT_NE(handle, nullptr) << error;
    return handle;
  }
  // Fn cannot be deduced, so the caller names it. The cast is unchecked: Fn must match the
  // signature of the function exported under that name.
  template <class Fn>
  static Fn Entry(void* handle, const char* name) {
    return reinterpret_cast<Fn>(rt::LibrarySymbol(handle, name));
  }
};

TEST_F(ComponentesTest, TheProgressManagerIsCreatedByItsClassIdentity) {
  auto gestor = Componentes::CrearObjetoComo<clsGestorProgreso>(ClassIds::kGestorProgreso);
  ASSERT_NE(gestor, nullptr);
  gestor->curProgreso(rt::Currency::fromLong(50));
  EXPECT_EQ(gestor->curProgreso(), rt::Currency::fromLong(50));
  EXPECT_FALSE(gestor->booCancelado());
  // Each creation is a new object.
  auto otro = Componentes::CrearObjetoComo<clsGestorProgreso>(ClassIds::kGestorProgreso);
  // The first object is still alive, so the addresses cannot be equal through reuse of memory.
  EXPECT_NE(otro, gestor);
  // The 50 stored in the first object must not show here: progress belongs to the object, not to
  // the library.
  EXPECT_EQ(otro->curProgreso(), rt::Currency::fromLong(0));
}

TEST_F(ComponentesTest, IdentitiesAreComparedWithoutRegardToCaseOrBraces) {
  EXPECT_NE(Componentes::CrearObjeto("63dc3eae-a04f-402e-9774-4a33a7942384"), nullptr);
  EXPECT_NE(Componentes::CrearObjeto("{63DC3EAE-A04F-402E-9774-4A33A7942384}"), nullptr);
}

TEST_F(ComponentesTest, AnUnknownIdentityIsACreationFailure) {
  EXPECT_EQ(FaultOf("00000000-0000-0000-0000-000000000000"), rt::kCannotCreate);
  EXPECT_EQ(FaultOf(""), rt::kCannotCreate);
  // The interface's identity names no class.
  EXPECT_EQ(FaultOf(ClassIds::kIGestorProgreso), rt::kCannotCreate);
}

TEST_F(ComponentesTest, AClassOfTheWrongTypeIsATypeMismatch) {
  try {
    // The identity is valid, so the fault comes from the requested type and must differ from the
    // one for an unknown identity.
    Componentes::CrearObjetoComo<rt::Fault>(ClassIds::kGestorProgreso);
    FAIL() << "no fault";
  } catch (const rt::Fault& fault) {
    EXPECT_EQ(fault.number(), rt::kTypeMismatch);
  }
}

TEST_F(ComponentesTest, AMissingLibraryIsACreationFailure) {
  EXPECT_EQ(Componentes::strRutaBiblioteca(ClassIds::kLumbek), quarnel::test::programPath("libQuarnel_Lumbek.so"));
  // In a fresh process, so that no library is loaded yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process runs SetUp again, so the folder is replaced inside the statement; the parent
  // keeps its own. The exit status carries the result, 0 for the expected fault and 1 otherwise,
  // and the empty pattern accepts whatever is written to stderr.
  EXPECT_EXIT(
      {
        rt::setProgramFolder("/nonexistent-quarnel-folder");
        std::_Exit(FaultOf(ClassIds::kValNIF) == rt::kCannotCreate ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ComponentesTest, EachLibraryOffersOnlyItsOwnClasses) {
  void* lumbek = Handle(ClassIds::kLumbek);
  ASSERT_NE(lumbek, nullptr);
  auto obtener = Entry<ClassIds::FnDllGetClassObject>(lumbek, ClassIds::kDllGetClassObject);
  ASSERT_NE(obtener, nullptr);
  rt::ObjectFactory fabrica;
  EXPECT_EQ(obtener(ClassIds::kValNIF, &fabrica), ClassIds::kClaseNoDisponible);
  EXPECT_EQ(obtener("not a class", &fabrica), ClassIds::kClaseNoDisponible);
  EXPECT_EQ(obtener(nullptr, &fabrica), ClassIds::kArgumentoInvalido);
  EXPECT_EQ(obtener(ClassIds::kGestorProgreso, nullptr), ClassIds::kArgumentoInvalido);
  // Asserted, since the next line calls the factory that this call fills in.
  ASSERT_EQ(obtener(ClassIds::kGestorProgreso, &fabrica), ClassIds::kOk);
  EXPECT_NE(std::dynamic_pointer_cast<clsGestorProgreso>(fabrica()), nullptr);
}

TEST_F(ComponentesTest, ALibraryCanBeUnloadedOnlyWhenNoneOfItsObjectsIsAlive) {
  void* lumbek = Handle(ClassIds::kLumbek);
  ASSERT_NE(lumbek, nullptr);
  auto puedeDescargar = Entry<ClassIds::FnDllCanUnloadNow>(lumbek, ClassIds::kDllCanUnloadNow);
  ASSERT_NE(puedeDescargar, nullptr);
  // Holds only if earlier tests in this process released their objects.
  EXPECT_EQ(puedeDescargar(), ClassIds::kOk);
  {
    auto gestor = Componentes::CrearObjeto(ClassIds::kGestorProgreso);
    auto copia = gestor;
    EXPECT_EQ(puedeDescargar(), ClassIds::kFalse);
    EXPECT_FALSE(Componentes::booSePuedeDescargar(ClassIds::kLumbek));
    // Drops one of two owners; copia keeps the object alive until the block ends.
    gestor.reset();
    EXPECT_EQ(puedeDescargar(), ClassIds::kFalse) << "a copy still holds it";
  }
  EXPECT_EQ(puedeDescargar(), ClassIds::kOk);
  EXPECT_TRUE(Componentes::booSePuedeDescargar(ClassIds::kLumbek));
}

TEST_F(ComponentesTest, RegisteringEntersTheClassesInTheRuntimeTable) {
  void* lumbek = Handle(ClassIds::kLumbek);
  ASSERT_NE(lumbek, nullptr);
  auto registrar = Entry<ClassIds::FnDllRegisterServer>(lumbek, ClassIds::kDllRegisterServer);
  auto desregistrar = Entry<ClassIds::FnDllUnregisterServer>(lumbek, ClassIds::kDllUnregisterServer);
  ASSERT_NE(registrar, nullptr);
  ASSERT_NE(desregistrar, nullptr);

  ASSERT_EQ(registrar(), ClassIds::kOk);
  EXPECT_EQ(registrar(), ClassIds::kOk) << "registering twice is no failure";
  // Goes through the runtime's table, not the loader, so it depends on the registration above.
  EXPECT_NE(rt::CreateObjectAs<clsGestorProgreso>(ClassIds::kGestorProgreso), nullptr);

  // Registrations are not counted: one call undoes both of the above.
  ASSERT_EQ(desregistrar(), ClassIds::kOk);
  EXPECT_FALSE(rt::IsClassRegistered(ClassIds::kGestorProgreso));
  try {
    rt::CreateObject(ClassIds::kGestorProgreso);
    FAIL() << "no fault";
  } catch (const rt::Fault& fault) {
    EXPECT_EQ(fault.number(), rt::kCannotCreate);
  }
}

// Every public class of the three libraries, created by its identity.
TEST_F(ComponentesTest, EveryPublicClassIsCreatedByItsIdentity) {
  for (const ClassIds::Clase& clase : ClassIds::kClases) {
    SCOPED_TRACE(clase.nombre);
    // Declared outside the macro so that the next check can see it. If creation throws, it stays
    // empty, both checks fail, and the loop goes on to the next class.
    rt::ObjectRef objeto;
    EXPECT_NO_THROW(objeto = Componentes::CrearObjeto(clase.id));
    EXPECT_NE(objeto, nullptr);
  }
  Componentes::RegistrarComponentes();
  for (const ClassIds::Clase& clase : ClassIds::kClases) {
    EXPECT_TRUE(rt::IsClassRegistered(clase.id)) << clase.nombre;
  }
  Componentes::DesregistrarComponentes();
  for (const ClassIds::Clase& clase : ClassIds::kClases) {
    EXPECT_FALSE(rt::IsClassRegistered(clase.id)) << clase.nombre;
  }
}

}  // namespace
