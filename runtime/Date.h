// A calendar date with a time of day, as the clock gives it.
#pragma once

#include <compare>
#include <string>

#include "runtime/Export.h"

namespace rt {

struct QUARNEL_API Date {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // True for a real calendar date (Gregorian, years 100 to 9999) and time.
  bool valid() const;
  // "DD/MM/YYYY HH:MM:SS"
  std::string generalForm() const;
  // "DD/MM/YYYY"
  std::string dateForm() const;
  // "HH:MM:SS"
  std::string timeForm() const;

  friend auto operator<=>(const Date&, const Date&) = default;
  friend bool operator==(const Date&, const Date&) = default;
};

QUARNEL_API bool isLeapYear(int year);
QUARNEL_API int daysInMonth(int year, int month);

}  // namespace rt
