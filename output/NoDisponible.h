// A step whose implementation is not part of this build raises a fault, so
// that the caller's trap shows it and fails the declaration: nothing is ever
// reported as done that was not done.
#pragma once

#include <string>

#include "runtime/Fault.h"

namespace salida {

[[noreturn]] inline void NoDisponible(const std::string& p_strPaso) {
  rt::raise(rt::kInvalidCall, p_strPaso + ": no disponible en esta versión");
}

}  // namespace salida
