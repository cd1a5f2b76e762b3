#include "validation/WinApiGetWinHandle.h"

namespace WinApiGetWinHandle {

std::int32_t lngGetWindowProcessId(std::int32_t /*p_hWnd*/) {
  // No window handle names a window here, so no process owns it.
  return 0;
}

std::int32_t lngGetWinHandle(const std::int32_t& p_hInstanceShell) {
  // The walk over the top-level windows finds none: the result of a walk
  // that ends without a match.
  (void)p_hInstanceShell;
  return 0;
}

}  // namespace WinApiGetWinHandle
