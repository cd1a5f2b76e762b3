// The screen the progress window is placed on, and the application-wide mouse
// pointer. An unattended run has no desktop: the screen is a fixed 1024 x 768
// pixel area of 15 twips per pixel, so the window's centred position is the
// same on every machine.
#pragma once

#include "runtime/Export.h"

namespace lumbek {

// Mouse pointer shapes, with the numbers of the form library.
enum class Puntero {
  Predeterminado = 0,  // the shape the object under the mouse asks for
  Flecha = 1,          // the arrow
  RelojArena = 11,     // busy (hourglass)
};

class QUARNEL_API Screen {
 public:
  static constexpr int TwipsPerPixel = 15;
  static constexpr int Width = 1024 * TwipsPerPixel;  // twips
  static constexpr int Height = 768 * TwipsPerPixel;  // twips

  // The pointer shown over every window of the application.
  static Puntero MousePointer();
  static void MousePointer(Puntero puntero);
};

}  // namespace lumbek
