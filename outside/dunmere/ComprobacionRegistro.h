// The check of one line against the layout of its record: one Spanish fault
// text per fault, the record's own faults (unknown type, line too long) first,
// then one per broken field in layout order.
#pragma once

#include <string>
#include <vector>

#include "outside/dunmere/Formato.h"

namespace dunmere {

// The faults of a line; empty when the line keeps its record's layout.
std::vector<std::string> ComprobarLinea(const Formato& formato, const std::string& linea);

// The fault of one field of a line, or "" when the field is sound.
std::string ComprobarCampo(const Registro& registro, const Campo& campo, const std::string& linea);

}  // namespace dunmere
