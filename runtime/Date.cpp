/*
 * Checks dates against the Gregorian calendar and formats them as fixed-order text. Formatting
 * does not validate, so a caller that needs a real date calls valid() first.
 */
#include "runtime/Date.h"

#include <cstdio>

namespace rt {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Guards the table index below; a length of 0 admits no day.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool Date::valid() const {
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string Date::dateForm() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", day, month, year);
  return buffer;
}

std::string Date::timeForm() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
  return buffer;
}

std::string Date::generalForm() const { return dateForm() + " " + timeForm(); }

}  // namespace rt
