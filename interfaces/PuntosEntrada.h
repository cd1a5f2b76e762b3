// The four component entry points of a library (DllRegisterServer,
// DllUnregisterServer, DllGetClassObject, DllCanUnloadNow), written once.
// Each component library compiles PuntosEntrada.cpp into itself and defines
// its own class table:
//
//   const PuntosEntrada::ClaseOfrecida PuntosEntrada::kOfrecidas[] = {
//       {ClassIds::kGestorProgreso, "clsGestorProgreso", &PuntosEntrada::Crear<clsGestorProgreso>},
//   };
//   const std::size_t PuntosEntrada::kNumOfrecidas = std::size(PuntosEntrada::kOfrecidas);
//
// Libraries are built with hidden visibility, so each keeps its own table and
// its own count of live objects.
#pragma once

#include <cstddef>

#include "runtime/Object.h"

namespace PuntosEntrada {

struct ClaseOfrecida {
  const char* id;
  const char* nombre;
  rt::ObjectRef (*crear)();
};

// The library's classes, defined by the library.
extern const ClaseOfrecida kOfrecidas[];
extern const std::size_t kNumOfrecidas;

// Counts the objects made by the library's factories that are still alive.
void ObjetoCreado();
void ObjetoLiberado(rt::Object* objeto);

template <class T>
rt::ObjectRef Crear() {
  T* objeto = new T();
  ObjetoCreado();
  // On failure the shared pointer hands the object to ObjetoLiberado itself.
  return rt::ObjectRef(objeto, ObjetoLiberado);
}

}  // namespace PuntosEntrada
