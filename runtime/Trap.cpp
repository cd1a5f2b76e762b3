/*
 * Handles the exception caught by the header's templates: keeps its number and description, sets
 * the failure flag under Flag::Set, and shows a box unless Silent.
 */
#include "runtime/Trap.h"

#include "runtime/MessageBox.h"

namespace rt {

Trap::Trap(std::string title, Box box, Flag flag) : title_(std::move(title)), box_(box), flag_(flag) {}

void Trap::trapped() noexcept {
  try {
    Fault fault = currentFault();
    // Recorded before the box is chosen, so a Silent trap, which returns from the switch, still
    // keeps its fault and flag.
    lastNumber_ = fault.number();
    lastDescription_ = fault.description();
    if (flag_ == Flag::Set) failed_ = true;
    std::string text;
    switch (box_) {
      case Box::Silent: return;
      case Box::Description: text = fault.description(); break;
      case Box::Numbered: text = "[" + std::to_string(fault.number()) + "]:" + fault.description(); break;
    }
    if (!prefix_.empty()) text = prefix_ + "\r\n" + text;
    MsgBox(text, title(), MsgIcon::Information, MsgButtons::Ok);
  } catch (...) {
    // Showing the box itself failed (no memory): the flag is all that is left.
    if (flag_ == Flag::Set) failed_ = true;
  }
}

}  // namespace rt
