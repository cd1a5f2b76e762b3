// The observer role of an observer pattern: an object told of a change,
// with an optional value. The operation does nothing by itself; a class
// that takes the role overrides it.
#pragma once

#include <cstdint>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API iObserver : public rt::Object {
 public:
  ~iObserver() override;
  virtual void obsUpdate(const rt::Variant& p_varDatos = rt::Variant(std::int16_t{0}));
};
