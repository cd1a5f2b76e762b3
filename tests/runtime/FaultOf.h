// The number of the fault an action raises; 0 when it raises none.
#pragma once

#include <functional>

#include "runtime/Fault.h"

inline int faultOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const rt::Fault& fault) {
    return fault.number();
  }
  return 0;
}
