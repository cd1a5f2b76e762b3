// Creation of objects by class identity. Each library registers the classes
// it offers under their class identities (text GUIDs, compared without regard
// to case); a caller asks for a new object by identity alone.
#pragma once

#include <functional>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

namespace rt {

using ObjectFactory = std::function<ObjectRef()>;

// Registers a class; false when the identity is already registered.
QUARNEL_API bool RegisterClass(const std::string& classId, const std::string& name, ObjectFactory factory);
// Removes a registration; false when the identity was not registered.
QUARNEL_API bool UnregisterClass(const std::string& classId);
QUARNEL_API bool IsClassRegistered(const std::string& classId);
// A new object of that class; fault 429 for an unknown identity or a factory
// that fails.
QUARNEL_API ObjectRef CreateObject(const std::string& classId);

// A new object of that class as type T; fault 13 when it is not a T.
template <class T>
std::shared_ptr<T> CreateObjectAs(const std::string& classId);

}  // namespace rt

#include "runtime/Fault.h"

template <class T>
std::shared_ptr<T> rt::CreateObjectAs(const std::string& classId) {
  auto object = std::dynamic_pointer_cast<T>(CreateObject(classId));
  if (!object) raise(kTypeMismatch);
  return object;
}
