// Enters the library's classes into the runtime's class table when the
// library is loaded, so that rt::CreateObject makes them by class identity.
#include <memory>

#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "runtime/Component.h"

namespace {

const bool registrado = [] {
  rt::RegisterClass(ClassIds::kInterfazAlmacenamiento, "Quarnel_Hastrum.clsInterfazAlmacenamiento",
                    [] { return std::make_shared<clsInterfazAlmacenamiento>(); });
  rt::RegisterClass(ClassIds::kGestorObjetos, "Quarnel_Hastrum.clsGestorObjetos",
                    [] { return std::make_shared<clsGestorObjetos>(); });
  return true;
}();

}  // namespace
