/*
 * Keeps a process-wide table from class identity to factory and makes objects through it.
 * Registration, removal, query and creation all pass the identity through the same normalising
 * step and take the same mutex, so spellings that differ in case or outer braces meet in one
 * entry.
 */
#include "runtime/Component.h"

#include <map>
#include <mutex>

#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace rt {

namespace {

struct Registration {
  std::string name;
  ObjectFactory factory;
};

std::mutex registryMutex;
std::map<std::string, Registration>& registry() {
  static std::map<std::string, Registration> table;
  return table;
}

// Braces go only as a pair: "{ab-1}" and "AB-1" both give "AB-1", while "{ab-1" keeps its brace.
std::string normalise(const std::string& classId) {
  std::string id = UCase(Trim(classId));
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
  return id;
}

}  // namespace

bool RegisterClass(const std::string& classId, const std::string& name, ObjectFactory factory) {
  if (!factory) return false;
  std::lock_guard<std::mutex> lock(registryMutex);
  return registry().emplace(normalise(classId), Registration{name, std::move(factory)}).second;
}

bool UnregisterClass(const std::string& classId) {
  std::lock_guard<std::mutex> lock(registryMutex);
  return registry().erase(normalise(classId)) != 0;
}

bool IsClassRegistered(const std::string& classId) {
  std::lock_guard<std::mutex> lock(registryMutex);
  return registry().count(normalise(classId)) != 0;
}

ObjectRef CreateObject(const std::string& classId) {
  ObjectFactory factory;
  {
    // The factory is copied out under the lock and run after it is released, since a factory that
    // itself creates or registers a class would otherwise lock this non-recursive mutex twice.
    std::lock_guard<std::mutex> lock(registryMutex);
    const auto found = registry().find(normalise(classId));
    if (found != registry().end()) factory = found->second.factory;
  }
  if (!factory) raise(kCannotCreate, faultDescription(kCannotCreate) + ": " + classId);
  ObjectRef object;
  try {
    object = factory();
  } catch (const Fault&) {
    throw;
  } catch (...) {
    raise(kCannotCreate, faultDescription(kCannotCreate) + ": " + classId);
  }
  if (!object) raise(kCannotCreate, faultDescription(kCannotCreate) + ": " + classId);
  return object;
}

}  // namespace rt
