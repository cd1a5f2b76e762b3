// Registers the library's class under its class identity when the library is
// loaded, so that callers can create it by identity alone.
#include "interfaces/clsPDF.h"
#include "runtime/Component.h"

namespace {

const bool kRegistrada = [] {
  rt::RegisterClass(ClassIds::kPDF, "Quarnel_Pelrin.clsPDF", [] { return std::make_shared<clsPDF>(); });
  return true;
}();

}  // namespace
