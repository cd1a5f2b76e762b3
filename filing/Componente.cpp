// The component entry points of this library: its classes created by class
// identity. These four names are exported by every component library of the
// system, so nothing here calls them by name: inside the library a call to
// one of them could bind to another library's copy.
#include <atomic>
#include <new>

#include "interfaces/ClassIds.h"
#include "filing/clsGestor_XML.h"
#include "filing/clsCampo_XML.h"
#include "runtime/Component.h"
#include "runtime/Text.h"

namespace {

// Objects made by this library's factories and not yet released.
std::atomic<long> objetosVivos{0};

void Liberar(rt::Object* objeto) {
  delete objeto;
  --objetosVivos;
}

template <class T>
rt::ObjectRef Crear() {
  T* objeto = new T();
  ++objetosVivos;
  // On failure the shared pointer hands the object to Liberar itself.
  return rt::ObjectRef(objeto, Liberar);
}

struct ClaseOfrecida {
  const char* id;
  const char* nombre;
  rt::ObjectRef (*crear)();
};

const ClaseOfrecida kOfrecidas[] = {
    {ClassIds::kGestor_XML, "clsGestor_XML", &Crear<clsGestor_XML>},
    {ClassIds::kCampo_XML, "clsCampo_XML", &Crear<clsCampo_XML>},
};

const ClaseOfrecida* Buscar(const char* classId) {
  if (!classId) return nullptr;
  std::string id = rt::Trim(classId);
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
  for (const ClaseOfrecida& clase : kOfrecidas) {
    if (rt::EqualsNoCase(id, clase.id)) return &clase;
  }
  return nullptr;
}

}  // namespace

extern "C" {

QUARNEL_API ClassIds::Resultado DllRegisterServer() {
  try {
    for (const ClaseOfrecida& clase : kOfrecidas) {
      if (!rt::IsClassRegistered(clase.id) &&
          !rt::RegisterClass(clase.id, clase.nombre, clase.crear)) {
        return ClassIds::kErrorRegistro;
      }
    }
    return ClassIds::kOk;
  } catch (const std::bad_alloc&) {
    return ClassIds::kSinMemoria;
  } catch (...) {
    return ClassIds::kErrorRegistro;
  }
}

QUARNEL_API ClassIds::Resultado DllUnregisterServer() {
  try {
    for (const ClaseOfrecida& clase : kOfrecidas) rt::UnregisterClass(clase.id);
    return ClassIds::kOk;
  } catch (...) {
    return ClassIds::kFallo;
  }
}

QUARNEL_API ClassIds::Resultado DllGetClassObject(const char* classId, rt::ObjectFactory* factory) {
  if (!classId || !factory) return ClassIds::kArgumentoInvalido;
  try {
    const ClaseOfrecida* clase = Buscar(classId);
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
  return objetosVivos.load() == 0 ? ClassIds::kOk : ClassIds::kFalse;
}

}  // extern "C"
