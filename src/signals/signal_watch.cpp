#include "signal_watch.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>

namespace {

// A signal handler may do nothing but note the signal and, for a second one,
// end the process with calls that are safe there.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::array<std::atomic<void (*)()>, 4> hardEndSteps{};
static_assert(std::atomic<void (*)()>::is_always_lock_free);

[[noreturn]] void EndAtOnce(int number) {
  for (const std::atomic<void (*)()>& slot : hardEndSteps) {
    if (void (*step)() = slot.load()) step();
  }
  ::_exit(128 + number);
}

extern "C" void NoteSignal(int number) {
  if (pendingSignal.exchange(number) != 0) EndAtOnce(number);
}

}  // namespace

void InstallSignalHandlers(SavedHandlers& saved) {
  pendingSignal = 0;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting call returns at once
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &action, &saved[i]);
  }
}

void RestoreSignalHandlers(const SavedHandlers& saved) {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &saved[i], nullptr);
  }
  pendingSignal = 0;
}

int NotedSignal() { return pendingSignal.load(std::memory_order_relaxed); }

void AddHardEndStep(void (*step)()) {
  for (std::atomic<void (*)()>& slot : hardEndSteps) {
    void (*none)() = nullptr;
    if (slot.load() == step || slot.compare_exchange_strong(none, step)) return;
  }
}
