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

#if defined(__SANITIZE_ADDRESS__)
// fontconfig, which cairo asks for its fonts, keeps its caches for the life
// of the process; a leak check at exit is told so, so that a sanitized build
// of a program that prints ends cleanly.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
