// The clock: local time now, replaceable for tests.
#pragma once

#include <functional>

#include "runtime/Date.h"
#include "runtime/Export.h"

namespace rt {

QUARNEL_API Date Now();
// Makes Now() answer from `source`; an empty function restores the system
// clock.
QUARNEL_API void setClock(std::function<Date()> source);

}  // namespace rt
