/*
 * Turns a model text into a new declaration object through one constant table of texts and creator
 * functions. Both public functions go through the same search, so a text counts as known exactly
 * when an object can be created for it. A new model needs its row here and the size of the array
 * adjusted.
 */
#include "declarations/Modelos.h"

#include <array>
#include <string_view>

#include "declarations/clsDeclaracion300.h"
#include "declarations/clsDeclaracion310.h"
#include "declarations/clsDeclaracion331.h"
#include "declarations/clsDeclaracion390.h"
#include "declarations/clsDeclaracion391.h"

namespace modelos {
namespace {

using Creador = std::unique_ptr<iDeclaracion> (*)();

// Each instantiation is a plain function with the same signature, so the table can hold pointers
// to them whatever the class.
template <class T>
std::unique_ptr<iDeclaracion> Crear() {
  return std::make_unique<T>();
}

struct Modelo {
  std::string_view codigo;
  Creador crear;
};

// "300", "320" and "330" share one class.
constexpr std::array<Modelo, 7> kModelos{{
    {"300", &Crear<clsDeclaracion300>},
    {"310", &Crear<clsDeclaracion310>},
    {"320", &Crear<clsDeclaracion300>},
    {"330", &Crear<clsDeclaracion300>},
    {"331", &Crear<clsDeclaracion331>},
    {"390", &Crear<clsDeclaracion390>},
    {"391", &Crear<clsDeclaracion391>},
}};

const Modelo* buscar(const std::string& p_strModelo) {
  for (const Modelo& m : kModelos)
    if (m.codigo == p_strModelo) return &m;
  // A null result means unknown; a found pointer stays valid, as it points into the constant
  // table.
  return nullptr;
}

}  // namespace

bool booModeloConocido(const std::string& p_strModelo) { return buscar(p_strModelo) != nullptr; }

std::unique_ptr<iDeclaracion> CrearDeclaracion(const std::string& p_strModelo) {
  const Modelo* m = buscar(p_strModelo);
  return m == nullptr ? nullptr : m->crear();
}

}  // namespace modelos
