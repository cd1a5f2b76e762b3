#include "runtime/Fault.h"

#include <new>
#include <utility>

namespace rt {

std::string faultDescription(int number) {
  switch (number) {
    case kInvalidCall: return "Invalid procedure call or argument";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kSubscriptRange: return "Subscript out of range";
    case kTypeMismatch: return "Type mismatch";
    case kInternalError: return "Internal error";
    case kBadFileName: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kFileAlreadyOpen: return "File already open";
    case kDeviceIO: return "Device I/O error";
    case kFileExists: return "File already exists";
    case kInputPastEnd: return "Input past end of file";
    case kPermissionDenied: return "Permission denied";
    case kPathFileAccess: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    case kObjectRequired: return "Object required";
    case kCannotCreate: return "Component can't create object";
    case kNoSuchMember: return "Object doesn't support this property or method";
    case kDuplicateKey: return "This key is already associated with an element of this collection";
    default: return std::string();
  }
}

Fault::Fault(int number) : number_(number), description_(faultDescription(number)) {
  if (description_.empty()) description_ = "Application-defined or object-defined error";
}

Fault::Fault(int number, std::string description) : number_(number), description_(std::move(description)) {}

void raise(int number) { throw Fault(number); }

void raise(int number, std::string description) { throw Fault(number, std::move(description)); }

Fault currentFault() {
  try {
    throw;
  } catch (const Fault& f) {
    return f;
  } catch (const std::bad_alloc&) {
    return Fault(kOutOfMemory);
  } catch (const std::exception& e) {
    return Fault(kInternalError, e.what());
  } catch (...) {
    return Fault(kInternalError);
  }
}

}  // namespace rt
