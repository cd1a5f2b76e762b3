// Base of every object that crosses a component boundary or is held in a
// collection: objects are shared, so an item outlives its creator's handle.
#pragma once

#include <memory>

#include "runtime/Export.h"

namespace rt {

class QUARNEL_API Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace rt
