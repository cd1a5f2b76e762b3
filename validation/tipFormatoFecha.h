// Order of the parts of a date text.
#pragma once

#include <cstdint>

enum tipFormatoFecha : std::int32_t {
  tipffDDMMAAAA = 0,  // day, month, year
  tipffAAAAMMDD = 1,  // year, month, day
};
