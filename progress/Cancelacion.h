// Cancel requests from outside the run. Ctrl-C (SIGINT) and a termination
// request (SIGTERM) only mark a request; the progress window turns it into
// the cancellation question the next time the run lets it process its input.
// Internal to the progress library.
#pragma once

namespace Cancelacion {

// Marks a cancel request. Async-signal-safe.
void Solicitar() noexcept;
// True when a request is pending.
bool Pendiente() noexcept;
// Takes the pending request: true when there was one; none is left.
bool Tomar() noexcept;

// Installs the handlers of SIGINT and SIGTERM that mark a request, keeping
// the previous ones. Calls nest: the handlers stay until the last Restaurar.
void InstalarManejadores();
// Puts the handlers found by the first InstalarManejadores back.
void RestaurarManejadores();

}  // namespace Cancelacion
