// Registers the library's classes under their class identities when the
// library is loaded, so that callers can create them by identity alone.
#include "interfaces/clsCompresor.h"
#include "interfaces/clsMD5.h"
#include "interfaces/clsTemporal.h"
#include "runtime/Component.h"

namespace {

const bool kRegistradas = [] {
  rt::RegisterClass(ClassIds::kTemporal, "Quarnel_Componentes.clsTemporal",
                    [] { return std::make_shared<clsTemporal>(); });
  rt::RegisterClass(ClassIds::kMD5, "Quarnel_Componentes.clsMD5", [] { return std::make_shared<clsMD5>(); });
  rt::RegisterClass(ClassIds::kCompresor, "Quarnel_Componentes.clsCompresor",
                    [] { return std::make_shared<clsCompresor>(); });
  return true;
}();

}  // namespace
