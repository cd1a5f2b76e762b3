#include "runtime/Signals.h"

#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace rt {

namespace {

// A lock-free atomic is safe to touch from a signal handler.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::mutex handlersMutex;
int installations = 0;
struct sigaction previous[3];

extern "C" void RecordSignal(int signal) { RequestStop(signal == SIGINT ? StopRequest::Cancel : StopRequest::End); }

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void RequestStop(StopRequest request) noexcept {
  const int wanted = static_cast<int>(request);
  int now = pending.load(std::memory_order_relaxed);
  while (now < wanted && !pending.compare_exchange_weak(now, wanted, std::memory_order_relaxed)) {
  }
}

StopRequest PendingStop() noexcept { return static_cast<StopRequest>(pending.load(std::memory_order_relaxed)); }

StopRequest TakeStop() noexcept { return static_cast<StopRequest>(pending.exchange(0, std::memory_order_relaxed)); }

void InstallStopHandlers() {
  std::lock_guard<std::mutex> lock(handlersMutex);
  if (installations++ > 0) return;
  struct sigaction action {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  // Other calls go on after a signal; a wait (ppoll) always ends at one,
  // and WaitForInput then looks at the request.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

void RestoreStopHandlers() {
  std::lock_guard<std::mutex> lock(handlersMutex);
  if (installations == 0 || --installations > 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

bool WaitForInput(int fd, StopRequest stopAt) {
  struct pollfd descriptor {};
  descriptor.fd = fd;
  descriptor.events = POLLIN;
  // Input at hand is read whatever is pending: only a wait is ended.
  int ready;
  do ready = ::poll(&descriptor, 1, 0);
  while (ready < 0 && errno == EINTR);
  if (ready != 0) return true;  // input, or an error the read will report

  // The signals are held back while the request is looked at, and let
  // through only inside the wait: one that comes between the two is not lost.
  const sigset_t held = StopSignals();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &held, &before);
  bool input = false;
  for (;;) {
    if (stopAt != StopRequest::None && static_cast<int>(PendingStop()) >= static_cast<int>(stopAt)) break;
    descriptor.revents = 0;
    ready = ::ppoll(&descriptor, 1, nullptr, &before);
    if (ready > 0 || (ready < 0 && errno != EINTR)) {
      input = true;
      break;
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return input;
}

}  // namespace rt
