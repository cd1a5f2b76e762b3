// Creation of the system's own classes by class identity. Each class
// identity (interfaces/ClassIds.h) belongs to one component library in the
// program folder; the library is loaded on first use and reached through its
// own entry points, looked up in that library alone (the component libraries
// all export the same names). Libraries stay loaded for the life of the
// program, so an object never outlives the code that releases it.
#pragma once

#include <memory>
#include <string>

#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "runtime/Object.h"

namespace Componentes {

// The library file of component library `biblioteca` ("Quarnel_Lumbek") in
// the program folder.
std::string strRutaBiblioteca(const std::string& biblioteca);

// A new object of the class `classId`. An identity that no component
// library offers, a library that cannot be loaded and a class that cannot
// be made are fault 429; a fault raised while the object is made goes back
// as it is.
rt::ObjectRef CrearObjeto(const std::string& classId);

// A new object of the class `classId` as type T; fault 13 when it is not one.
template <class T>
std::shared_ptr<T> CrearObjetoComo(const std::string& classId) {
  auto objeto = std::dynamic_pointer_cast<T>(CrearObjeto(classId));
  if (!objeto) rt::raise(rt::kTypeMismatch);
  return objeto;
}

// Enters the classes of every component library into the runtime's class
// table (so that rt::CreateObject finds them), or takes them out again.
// Fault 429 when a library cannot be loaded or refuses.
void RegistrarComponentes();
void DesregistrarComponentes();

// True when no object made by the factories of library `biblioteca` is
// alive; a library not loaded has none.
bool booSePuedeDescargar(const std::string& biblioteca);

}  // namespace Componentes
