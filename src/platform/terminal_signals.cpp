#include "platform/terminal_signals.h"

#include <atomic>

#include "platform/terminal.h"

namespace {

// A signal handler may do nothing but note the signal; the next Take, Wait or
// Refresh throws, and the program unwinds through Stop.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteSignal(int number) {
  // A second signal before the first was noticed: the program is not
  // reading keys, so end the hard way rather than not at all.
  if (pendingSignal.exchange(number) != 0) {
    std::signal(number, SIG_DFL);
    std::raise(number);
  }
}

}  // namespace

TerminalSignal::TerminalSignal(int number)
    : std::runtime_error("ended by signal " + std::to_string(number)), signal(number) {}

void InstallSignalHandlers(SavedHandlers& saved) {
  pendingSignal = 0;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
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

void ThrowIfSignalled() {
  if (int number = pendingSignal.load(); number != 0) throw TerminalSignal(number);
}
