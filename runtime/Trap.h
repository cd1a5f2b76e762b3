// The fault convention of every operation: a fault raised by a statement is
// trapped, shown in an information box titled with the operation's name, the
// operation's failure flag is set and the operation goes on with its next
// statement. A fault met while a condition is evaluated counts as the
// condition being met, so the statements it guards run.
//
//   bool booProcesar() {
//     rt::Trap trap("Procesar Declaración");
//     trap([&] { step1(); });
//     if (trap.when([&] { return a > b; })) trap([&] { step2(); });
//     trap.step([&] { return booStep3(); });  // false fails as a fault does
//     return trap.ok();
//   }
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/Export.h"
#include "runtime/Fault.h"

namespace rt {

class QUARNEL_API Trap {
 public:
  // How a trapped fault is shown.
  enum class Box {
    Description,  // information box: the fault's description
    Numbered,     // information box: "[" number "]:" description
    Silent,       // no box
  };

  // Whether a trapped fault sets the failure flag.
  enum class Flag {
    Set,   // the operation fails (the convention)
    Keep,  // the fault is shown and remembered, the flag stays as it is
  };

  explicit Trap(std::string title, Box box = Box::Description, Flag flag = Flag::Set);
  // A title that is a string literal (or another array of static text) is
  // not copied: an operation makes a Trap at every call, and most titles are
  // too long to be kept inside a string without an allocation.
  template <std::size_t N>
  explicit Trap(const char (&title)[N], Box box = Box::Description, Flag flag = Flag::Set)
      : literal_(title, N - 1), box_(box), flag_(flag) {}

  // Runs one statement (or a group that stops together); a fault is trapped.
  // Returns true when the statement finished without a fault.
  template <class F>
  bool operator()(F&& statement) noexcept {
    try {
      std::forward<F>(statement)();
      return true;
    } catch (...) {
      trapped();
      return false;
    }
  }

  // Runs a step that answers whether it succeeded: a false answer fails the
  // operation as a fault does. True when the step finished and succeeded.
  template <class F>
  bool step(F&& s) noexcept {
    bool succeeded = false;
    const bool finished = (*this)([&] { succeeded = static_cast<bool>(std::forward<F>(s)()); });
    if (finished && !succeeded) fail();
    return finished && succeeded;
  }

  // Evaluates a condition; a fault counts as the condition being met.
  template <class F>
  bool when(F&& condition) noexcept {
    try {
      return static_cast<bool>(std::forward<F>(condition)());
    } catch (...) {
      trapped();
      return true;
    }
  }

  // Evaluates an expression; after a fault the fallback is its value.
  template <class T, class F>
  T value(F&& expression, T fallback) noexcept {
    try {
      return std::forward<F>(expression)();
    } catch (...) {
      trapped();
      return fallback;
    }
  }

  bool ok() const noexcept { return !failed_; }
  bool failed() const noexcept { return failed_; }
  void fail() noexcept { failed_ = true; }
  // Number and description of the last trapped fault (0 and "" when none).
  int lastNumber() const noexcept { return lastNumber_; }
  const std::string& lastDescription() const noexcept { return lastDescription_; }
  std::string title() const { return std::string(titleText()); }
  void setTitle(std::string title) {
    title_ = std::move(title);
    literal_ = std::string_view();
  }
  // Text put before the description in the box, followed by CR LF (used for
  // the step text of a multi-step operation); empty for none.
  void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }

 private:
  void trapped() noexcept;
  std::string_view titleText() const noexcept { return literal_.empty() ? std::string_view(title_) : literal_; }

  std::string title_;
  std::string_view literal_;  // the title when it is static text (title_ then empty)
  std::string prefix_;
  Box box_;
  Flag flag_;
  bool failed_ = false;
  int lastNumber_ = 0;
  std::string lastDescription_;
};

}  // namespace rt
