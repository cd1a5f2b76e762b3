// Run-time faults: the error a failing statement raises. A fault carries the
// number and description the rest of the system shows in its message boxes.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "runtime/Export.h"

namespace rt {

// Fault numbers the system relies on. Their descriptions (faultDescription)
// are in Spanish, the language of every other text the system shows.
enum FaultNumber : int {
  kInvalidCall = 5,        // invalid procedure call or argument
  kOverflow = 6,           // overflow
  kOutOfMemory = 7,        // out of memory
  kSubscriptRange = 9,     // subscript out of range
  kDivisionByZero = 11,    // division by zero
  kTypeMismatch = 13,      // type mismatch
  kInternalError = 51,     // internal error
  kBadFileName = 52,       // bad file name or number
  kFileNotFound = 53,      // file not found
  kFileAlreadyOpen = 55,   // file already open
  kDeviceIO = 57,          // device I/O error
  kFileExists = 58,        // file already exists
  kBadRecordLength = 59,   // bad record length
  kInputPastEnd = 62,      // input past end of file
  kPermissionDenied = 70,  // permission denied
  kPathFileAccess = 75,    // path/file access error
  kPathNotFound = 76,      // path not found
  kObjectNotSet = 91,      // object variable not set
  kObjectRequired = 424,   // object required
  kCannotCreate = 429,     // component can't create object
  kNoSuchMember = 438,     // object doesn't support this property or method
  kDuplicateKey = 457,     // key already associated with an element of the collection
};

// The standard description of a fault number, in Spanish ("" for an unknown
// number).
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

// The object a borrowed reference points to; fault 424 when it is not set,
// so that a missing manager or collection fails the statement that needs it
// instead of the program.
template <class T>
T& Required(const std::shared_ptr<T>& reference) {
  if (!reference) raise(kObjectRequired);
  return *reference;
}

// Turns whatever exception is in flight into a Fault (a std::bad_alloc is
// fault 7, any other std::exception fault 51 with its what() text). Call only
// inside a catch block.
QUARNEL_API Fault currentFault();

}  // namespace rt
