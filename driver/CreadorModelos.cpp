/*
 * Model requests go through one creator held for the whole program, which an override swaps and
 * later restores.
 */
#include "driver/CreadorModelos.h"

#include <utility>

#include "declarations/Modelos.h"

namespace dravon {
namespace {

CreadorModelo& creador() {
  static CreadorModelo actual = modelos::CrearDeclaracion;
  return actual;
}

}  // namespace

std::unique_ptr<iDeclaracion> CrearModelo(const std::string& p_strModelo) { return creador()(p_strModelo); }

CreadorModeloDePrueba::CreadorModeloDePrueba(CreadorModelo p_creador)
    : anterior_(std::exchange(creador(), std::move(p_creador))) {}

// Nested overrides must end in reverse order of creation, or an ended one's creator comes back
// into force.
CreadorModeloDePrueba::~CreadorModeloDePrueba() { creador() = std::move(anterior_); }

}  // namespace dravon
