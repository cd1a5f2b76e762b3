// Finding the top-level window of a process. Linux has no system-wide list of
// top-level windows with owning processes to walk, so no window is ever found:
// the handles are always 0.
#pragma once

#include <cstdint>

#include "runtime/Export.h"

namespace WinApiGetWinHandle {

// The number of the process that owns a window; 0 (no such window).
QUARNEL_API std::int32_t lngGetWindowProcessId(std::int32_t p_hWnd);

// The first top-level window, without a parent, owned by the process; 0 when
// there is none.
QUARNEL_API std::int32_t lngGetWinHandle(const std::int32_t& p_hInstanceShell);

}  // namespace WinApiGetWinHandle
