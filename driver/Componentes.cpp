#include "driver/Componentes.h"

#include <map>
#include <mutex>

#include "interfaces/ClassIds.h"
#include "runtime/ProgramFolder.h"
#include "runtime/System.h"
#include "runtime/Text.h"

namespace Componentes {

namespace {

std::mutex bibliotecasMutex;
// Loaded libraries by name; never closed (see the header).
std::map<std::string, void*>& Bibliotecas() {
  static std::map<std::string, void*> cargadas;
  return cargadas;
}

[[noreturn]] void NoSePuedeCrear(const std::string& detalle) {
  rt::raise(rt::kCannotCreate, rt::faultDescription(rt::kCannotCreate) + ": " + detalle);
}

// Outer blanks go first, then one pair of braces, so " {AB} " gives "AB" and "{}" gives an empty
// id.
std::string Normalizar(const std::string& classId) {
  std::string id = rt::Trim(classId);
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
  return id;
}

const ClassIds::Clase* BuscarClase(const std::string& classId) {
  const std::string id = Normalizar(classId);
  for (const ClassIds::Clase& clase : ClassIds::kClases) {
    if (rt::EqualsNoCase(id, clase.id)) return &clase;
  }
  return nullptr;
}

// The handle of a loaded library; `cargar` loads it when it is not yet.
void* Biblioteca(const std::string& nombre, bool cargar) {
  std::lock_guard<std::mutex> lock(bibliotecasMutex);
  auto found = Bibliotecas().find(nombre);
  if (found != Bibliotecas().end()) return found->second;
  if (!cargar) return nullptr;
  const std::string ruta = strRutaBiblioteca(nombre);
  // The library keeps its symbols to itself: its entry points stay out of
  // the global scope, where the same names of the other libraries would
  // clash with them.
  std::string error;
  void* handle = rt::OpenLibrary(ruta, &error);
  if (!handle) NoSePuedeCrear(error.empty() ? ruta : error);
  Bibliotecas().emplace(nombre, handle);
  return handle;
}

template <class Fn>
Fn Entrada(void* handle, const char* nombre, const std::string& biblioteca) {
  void* simbolo = rt::LibrarySymbol(handle, nombre);
  if (!simbolo) NoSePuedeCrear(biblioteca + " (" + nombre + ")");
  return reinterpret_cast<Fn>(simbolo);
}

}  // namespace

// The path always holds a slash, so dlopen takes that very file and does not search the system's
// library folders.
std::string strRutaBiblioteca(const std::string& biblioteca) {
  return rt::ProgramFolder() + "/lib" + biblioteca + ".so";
}

rt::ObjectRef CrearObjeto(const std::string& classId) {
  const ClassIds::Clase* clase = BuscarClase(classId);
  if (!clase) NoSePuedeCrear(classId);
  void* handle = Biblioteca(clase->biblioteca, true);
  auto obtener = Entrada<ClassIds::FnDllGetClassObject>(handle, ClassIds::kDllGetClassObject, clase->biblioteca);
  rt::ObjectFactory fabrica;
  if (obtener(clase->id, &fabrica) != ClassIds::kOk || !fabrica) {
    NoSePuedeCrear(std::string(clase->nombre) + " (" + clase->biblioteca + ")");
  }
  rt::ObjectRef objeto;
  try {
    objeto = fabrica();
  } catch (const rt::Fault&) {
    throw;
  } catch (...) {
    NoSePuedeCrear(clase->nombre);
  }
  if (!objeto) NoSePuedeCrear(clase->nombre);
  return objeto;
}

void RegistrarComponentes() {
  for (const char* biblioteca : ClassIds::kBibliotecas) {
    void* handle = Biblioteca(biblioteca, true);
    auto registrar = Entrada<ClassIds::FnDllRegisterServer>(handle, ClassIds::kDllRegisterServer, biblioteca);
    if (registrar() != ClassIds::kOk) NoSePuedeCrear(std::string(biblioteca) + " (DllRegisterServer)");
  }
}

void DesregistrarComponentes() {
  for (const char* biblioteca : ClassIds::kBibliotecas) {
    void* handle = Biblioteca(biblioteca, false);
    if (!handle) continue;
    auto desregistrar = Entrada<ClassIds::FnDllUnregisterServer>(handle, ClassIds::kDllUnregisterServer, biblioteca);
    desregistrar();
  }
}

bool booSePuedeDescargar(const std::string& biblioteca) {
  void* handle = Biblioteca(biblioteca, false);
  // A library not loaded here holds nothing back, so the answer is true without loading it.
  if (!handle) return true;
  auto consultar = Entrada<ClassIds::FnDllCanUnloadNow>(handle, ClassIds::kDllCanUnloadNow, biblioteca);
  return consultar() == ClassIds::kOk;
}

}  // namespace Componentes
