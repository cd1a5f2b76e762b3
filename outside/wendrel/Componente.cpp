// Registers the library's classes under their class identities when the
// library is loaded, so that callers can create them by identity alone.
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Component.h"

namespace {

const bool kRegistradas = [] {
  rt::RegisterClass(ClassIds::kGestorParametros, "Quarnel_Wendrel.clsGestorParametros",
                    [] { return std::make_shared<clsGestorParametros>(); });
  rt::RegisterClass(ClassIds::kGestorMensajes, "Quarnel_Wendrel.clsGestorMensajes",
                    [] { return std::make_shared<clsGestorMensajes>(); });
  rt::RegisterClass(ClassIds::kGestorErrores, "Quarnel_Wendrel.clsGestorErrores",
                    [] { return std::make_shared<clsGestorErrores>(); });
  return true;
}();

}  // namespace
