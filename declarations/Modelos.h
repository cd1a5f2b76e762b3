// The table from the MODELO text of a return to its model class.
#pragma once

#include <memory>
#include <string>

#include "declarations/iDeclaracion.h"

namespace modelos {

// True when p_strModelo (compared exactly: case-sensitive, no trimming) is
// one of "300", "310", "320", "330", "331", "390", "391".
bool booModeloConocido(const std::string& p_strModelo);

// A new object of the model class of p_strModelo; nullptr for a model that
// is not known.
std::unique_ptr<iDeclaracion> CrearDeclaracion(const std::string& p_strModelo);

}  // namespace modelos
