// Run-time faults: the error a failing statement raises. A fault carries the
// number and description the rest of the system shows in its message boxes.
#pragma once

#include <exception>
#include <string>

#include "runtime/Export.h"

namespace rt {

// Fault numbers the system relies on.
enum FaultNumber : int {
  kInvalidCall = 5,        // "Invalid procedure call or argument"
  kOverflow = 6,           // "Overflow"
  kOutOfMemory = 7,        // "Out of memory"
  kSubscriptRange = 9,     // "Subscript out of range"
  kTypeMismatch = 13,      // "Type mismatch"
  kInternalError = 51,     // "Internal error"
  kBadFileName = 52,       // "Bad file name or number"
  kFileNotFound = 53,      // "File not found"
  kFileAlreadyOpen = 55,   // "File already open"
  kDeviceIO = 57,          // "Device I/O error"
  kFileExists = 58,        // "File already exists"
  kInputPastEnd = 62,      // "Input past end of file"
  kPermissionDenied = 70,  // "Permission denied"
  kPathFileAccess = 75,    // "Path/File access error"
  kPathNotFound = 76,      // "Path not found"
  kObjectRequired = 424,   // "Object required"
  kCannotCreate = 429,     // "Component can't create object"
  kNoSuchMember = 438,     // "Object doesn't support this property or method"
  kDuplicateKey = 457,     // "This key is already associated with an element of this collection"
};

// The standard description of a fault number ("" for an unknown number).
QUARNEL_API std::string faultDescription(int number);

class QUARNEL_API Fault : public std::exception {
 public:
  // A fault with the standard description of its number.
  explicit Fault(int number);
  Fault(int number, std::string description);

  int number() const noexcept { return number_; }
  const std::string& description() const noexcept { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int number_;
  std::string description_;
};

// Raises fault `number`, with its standard description unless one is given.
[[noreturn]] QUARNEL_API void raise(int number);
[[noreturn]] QUARNEL_API void raise(int number, std::string description);

// Turns whatever exception is in flight into a Fault (a std::bad_alloc is
// fault 7, any other std::exception fault 51 with its what() text). Call only
// inside a catch block.
QUARNEL_API Fault currentFault();

}  // namespace rt
