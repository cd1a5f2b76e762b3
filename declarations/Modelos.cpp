/*
 * Finds a model text's row in one constant table and makes the model object through that row's
 * function pointer. CrearDeclaracion goes through a replaceable creator shared by the whole
 * process, which starts out as the table lookup itself. CreadorModeloDePrueba swaps that creator
 * and later puts the old one back.
 */
#include "declarations/Modelos.h"

#include <array>
#include <utility>

#include "declarations/clsDeclaracion300.h"
#include "declarations/clsDeclaracion310.h"
#include "declarations/clsDeclaracion331.h"
#include "declarations/clsDeclaracion390.h"
#include "declarations/clsDeclaracion391.h"

namespace modelos {
namespace {

template <class T>
std::unique_ptr<iDeclaracion> Crear() {
  return std::make_unique<T>();
}

// "300", "320" and "330" share one class and one object.
// clang-format off
constexpr std::array<Modelo, 7> kModelos{{
    {"300", &Crear<clsDeclaracion300>, "DEC_300", 1000, Regimen::General},
    {"310", &Crear<clsDeclaracion310>, "DEC_310", 2000, Regimen::Simplificado},
    {"320", &Crear<clsDeclaracion300>, "DEC_300", 1000, Regimen::General},
    {"330", &Crear<clsDeclaracion300>, "DEC_300", 1000, Regimen::General},
    {"331", &Crear<clsDeclaracion331>, "DEC_331", 3000, Regimen::General},
    {"390", &Crear<clsDeclaracion390>, "DEC_390", 4000, Regimen::General},
    {"391", &Crear<clsDeclaracion391>, "DEC_391", 5000, Regimen::Simplificado},
}};
// clang-format on

CreadorModelo& creador() {
  // Being a local static, it is set up at the first call, and the reference handed out lets the
  // guard class replace it in place.
  static CreadorModelo actual = CrearDeclaracionDeLaTabla;
  return actual;
}

}  // namespace

std::span<const Modelo> Modelos() { return kModelos; }

const Modelo* BuscarModelo(const std::string& p_strModelo) {
  // The pointer given back is into the constant table, so it stays valid for the whole run and
  // nobody frees it.
  for (const Modelo& m : kModelos)
    if (m.codigo == p_strModelo) return &m;
  return nullptr;
}

bool booModeloConocido(const std::string& p_strModelo) { return BuscarModelo(p_strModelo) != nullptr; }

std::unique_ptr<iDeclaracion> CrearDeclaracion(const std::string& p_strModelo) { return creador()(p_strModelo); }

std::unique_ptr<iDeclaracion> CrearDeclaracionDeLaTabla(const std::string& p_strModelo) {
  const Modelo* m = BuscarModelo(p_strModelo);
  return m == nullptr ? nullptr : m->crear();
}

// Guards may nest: an inner one keeps the outer one's creator, so they must end in reverse order
// of their start.
CreadorModeloDePrueba::CreadorModeloDePrueba(CreadorModelo p_creador)
    : anterior_(std::exchange(creador(), std::move(p_creador))) {}

CreadorModeloDePrueba::~CreadorModeloDePrueba() { creador() = std::move(anterior_); }

}  // namespace modelos
