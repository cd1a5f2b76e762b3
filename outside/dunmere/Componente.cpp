// Registers the library's class under its class identity when the library is
// loaded, so that callers can create it by identity alone.
#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Component.h"

namespace {

const bool kRegistrada = [] {
  rt::RegisterClass(ClassIds::kProcesadorFicheros, "Quarnel_Dunmere.clsProcesadorFicheros",
                    [] { return std::make_shared<clsProcesadorFicheros>(); });
  return true;
}();

}  // namespace
