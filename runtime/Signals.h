// Requests to stop that reach the run as signals. Ctrl-C (SIGINT) asks to
// cancel: the run asks whether to, where someone can answer. SIGTERM and
// SIGHUP ask to end: the run ends without asking. A handler only records the
// request; the run takes it at its next point of input. A read that would
// block waits through WaitForInput, so that a request also ends a read that
// no input will ever end (a pipe without a writer).
//
//   rt::InstallStopHandlers();
//   if (!rt::WaitForInput(fd, rt::StopRequest::Cancel)) { /* a request came */ }
//   switch (rt::TakeStop()) { ... }
//   rt::RestoreStopHandlers();
#pragma once

#include "runtime/Export.h"

namespace rt {

// The requests, weakest first: a pending request is never replaced by a
// weaker one.
enum class StopRequest : int {
  None = 0,
  Cancel = 1,  // SIGINT: ask, then cancel on a yes
  End = 2,     // SIGTERM, SIGHUP: cancel without asking
};

// Records a request (the stronger of it and the one pending). Safe in a
// signal handler.
QUARNEL_API void RequestStop(StopRequest request) noexcept;
// The pending request, left pending.
QUARNEL_API StopRequest PendingStop() noexcept;
// Takes the pending request: none is left.
QUARNEL_API StopRequest TakeStop() noexcept;

// Installs handlers of SIGINT, SIGTERM and SIGHUP that record a request
// instead of ending the process, keeping the handlers found. Calls nest: the
// handlers stay until the last RestoreStopHandlers, which puts the ones found
// by the first call back. An interrupted call goes on (SA_RESTART); only a
// wait of WaitForInput ends at a request.
QUARNEL_API void InstallStopHandlers();
QUARNEL_API void RestoreStopHandlers();

// Waits until descriptor `fd` has something to read (data, its end, or an
// error the read will tell). When it would block, a request of at least
// `stopAt` pending or arriving ends the wait: false, the request left
// pending. StopRequest::None waits for input only. Free of the race between
// looking at the request and starting to wait.
QUARNEL_API bool WaitForInput(int fd, StopRequest stopAt);

}  // namespace rt
