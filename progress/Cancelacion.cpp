#include "progress/Cancelacion.h"

#include <signal.h>

#include <atomic>
#include <mutex>

namespace Cancelacion {

namespace {

// A lock-free atomic is safe to touch from a signal handler.
std::atomic<int> solicitud{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::mutex manejadoresMutex;
int instalaciones = 0;
struct sigaction anteriorInt;
struct sigaction anteriorTerm;

extern "C" void MarcarSolicitud(int) { solicitud.store(1, std::memory_order_relaxed); }

}  // namespace

void Solicitar() noexcept { solicitud.store(1, std::memory_order_relaxed); }

bool Pendiente() noexcept { return solicitud.load(std::memory_order_relaxed) != 0; }

bool Tomar() noexcept { return solicitud.exchange(0, std::memory_order_relaxed) != 0; }

void InstalarManejadores() {
  std::lock_guard<std::mutex> lock(manejadoresMutex);
  if (instalaciones++ > 0) return;
  struct sigaction accion {};
  accion.sa_handler = MarcarSolicitud;
  sigemptyset(&accion.sa_mask);
  // A question read from the terminal goes on reading after a second Ctrl-C.
  accion.sa_flags = SA_RESTART;
  sigaction(SIGINT, &accion, &anteriorInt);
  sigaction(SIGTERM, &accion, &anteriorTerm);
}

void RestaurarManejadores() {
  std::lock_guard<std::mutex> lock(manejadoresMutex);
  if (instalaciones == 0 || --instalaciones > 0) return;
  sigaction(SIGINT, &anteriorInt, nullptr);
  sigaction(SIGTERM, &anteriorTerm, nullptr);
}

}  // namespace Cancelacion
