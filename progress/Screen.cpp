/*
 * Holds one pointer shape for all callers in an atomic, so concurrent reads and writes are well
 * defined.
 */
#include "progress/Screen.h"

#include <atomic>

namespace lumbek {

namespace {
std::atomic<Puntero> punteroAplicacion{Puntero::Predeterminado};
}

Puntero Screen::MousePointer() { return punteroAplicacion.load(); }

void Screen::MousePointer(Puntero puntero) { punteroAplicacion.store(puntero); }

}  // namespace lumbek
