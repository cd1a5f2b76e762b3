// These four names are exported by every component library of the system, so
// nothing here calls them by name: inside a library a call to one of them
// could bind to another library's copy.
#include "interfaces/PuntosEntrada.h"

#include <atomic>
#include <new>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Component.h"
#include "runtime/Text.h"

namespace PuntosEntrada {

namespace {

// Live-object count behind DllCanUnloadNow: Crear raises it through ObjetoCreado and the deleter
// ObjetoLiberado lowers it. Being atomic, it loses no update when threads create and release
// objects at once.
std::atomic<long> objetosVivos{0};

const ClaseOfrecida* Buscar(const char* classId) {
  std::string id = rt::Trim(classId);
  // One pair of braces is dropped, so "{ABC}" matches a table id "ABC". The size test keeps
  // front() and back() off an empty text and size() - 2 from wrapping.
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
  for (std::size_t i = 0; i < kNumOfrecidas; ++i) {
    if (rt::EqualsNoCase(id, kOfrecidas[i].id)) return &kOfrecidas[i];
  }
  return nullptr;
}

}  // namespace

void ObjetoCreado() { ++objetosVivos; }

void ObjetoLiberado(rt::Object* objeto) {
  // Deleting first means the count reaches 0 only after the last destructor has finished.
  delete objeto;
  --objetosVivos;
}

}  // namespace PuntosEntrada

using PuntosEntrada::kNumOfrecidas;
using PuntosEntrada::kOfrecidas;

extern "C" {

QUARNEL_API ClassIds::Resultado DllRegisterServer() {
  try {
    for (std::size_t i = 0; i < kNumOfrecidas; ++i) {
      const auto& clase = kOfrecidas[i];
      // An id already registered is skipped, so calling this again still gives kOk.
      if (!rt::IsClassRegistered(clase.id) && !rt::RegisterClass(clase.id, clase.nombre, clase.crear)) {
        return ClassIds::kErrorRegistro;
      }
    }
    return ClassIds::kOk;
  } catch (const std::bad_alloc&) {
    // Exceptions become result codes here, so none leaves the C entry point.
    return ClassIds::kSinMemoria;
  } catch (...) {
    return ClassIds::kErrorRegistro;
  }
}

QUARNEL_API ClassIds::Resultado DllUnregisterServer() {
  try {
    for (std::size_t i = 0; i < kNumOfrecidas; ++i) rt::UnregisterClass(kOfrecidas[i].id);
    return ClassIds::kOk;
  } catch (...) {
    return ClassIds::kFallo;
  }
}

QUARNEL_API ClassIds::Resultado DllGetClassObject(const char* classId, rt::ObjectFactory* factory) {
  if (!classId || !factory) return ClassIds::kArgumentoInvalido;
  try {
    const PuntosEntrada::ClaseOfrecida* clase = PuntosEntrada::Buscar(classId);
    // An unknown id returns before the assignment, leaving the caller's *factory as it was.
    if (!clase) return ClassIds::kClaseNoDisponible;
    *factory = clase->crear;
    return ClassIds::kOk;
  } catch (const std::bad_alloc&) {
    return ClassIds::kSinMemoria;
  } catch (...) {
    return ClassIds::kFallo;
  }
}

QUARNEL_API ClassIds::Resultado DllCanUnloadNow() {
  return PuntosEntrada::objetosVivos.load() == 0 ? ClassIds::kOk : ClassIds::kFalse;
}

}  // extern "C"
