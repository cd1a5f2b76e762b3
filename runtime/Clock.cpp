/*
 * Gives local time from a replaceable source, else the system clock; a mutex guards the source.
 */
#include "runtime/Clock.h"

#include <ctime>
#include <mutex>

namespace rt {

namespace {

std::mutex clockMutex;
std::function<Date()>& clockSource() {
  static std::function<Date()> source;
  return source;
}

Date systemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Years count from 1900, months from 0: 124 and 0 give 2024 and 1.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

Date Now() {
  std::function<Date()> source;
  {
    // Only the copy is locked; the source runs unlocked, so it may call setClock without deadlock.
    std::lock_guard<std::mutex> lock(clockMutex);
    source = clockSource();
  }
  return source ? source() : systemNow();
}

void setClock(std::function<Date()> source) {
  std::lock_guard<std::mutex> lock(clockMutex);
  clockSource() = std::move(source);
}

}  // namespace rt
