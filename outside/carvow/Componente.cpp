// Registers the library's class under its class identity when the library is
// loaded, so that callers can create it by identity alone.
#include "interfaces/ClsProcesadorImpresion.h"
#include "runtime/Component.h"

namespace {

const bool kRegistrada = [] {
  rt::RegisterClass(ClassIds::kProcesadorImpresion, "Quarnel_Carvow.ClsProcesadorImpresion",
                    [] { return std::make_shared<ClsProcesadorImpresion>(); });
  return true;
}();

}  // namespace
