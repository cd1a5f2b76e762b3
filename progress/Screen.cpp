#include "progress/Screen.h"

#include <atomic>

namespace Lumbek {

namespace {
std::atomic<Puntero> punteroAplicacion{Puntero::Predeterminado};
}

Puntero Screen::MousePointer() { return punteroAplicacion.load(); }

void Screen::MousePointer(Puntero puntero) { punteroAplicacion.store(puntero); }

}  // namespace Lumbek
