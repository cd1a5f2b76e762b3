#include "runtime/Object.h"

namespace rt {

Object::~Object() = default;

}  // namespace rt
