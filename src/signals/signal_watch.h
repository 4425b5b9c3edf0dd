// The signals that ask a run to end, taken the one way by the screens and by
// the command line: a handler only notes the signal, and the run looks at it
// when it can and ends cleanly. A second signal before the first was taken
// means the run is held up (a long sync, a call that does not return): the
// process then ends at once, with 128 + the signal, after the hard-end steps
// have given back what must not be left behind.
#pragma once

#include <array>
#include <csignal>

inline constexpr std::array kHandledSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
using SavedHandlers = std::array<struct sigaction, kHandledSignals.size()>;

// Notes the signals from now on, keeping the handlers they had, and forgets
// one noted before.
void InstallSignalHandlers(SavedHandlers& saved);
// Puts the kept handlers back and forgets a noted signal.
void RestoreSignalHandlers(const SavedHandlers& saved);
// The signal noted, 0 before any.
int NotedSignal();

// A step for the second signal, taken after those added before it (the
// program's temporary files first, then the terminal); it may make only the
// calls that are safe in a signal handler. Adding a step twice keeps one.
void AddHardEndStep(void (*step)());

// The signals noted for as long as the watch lives, for a long run of the
// command line that stops at the next good moment.
class SignalWatch {
 public:
  SignalWatch() { InstallSignalHandlers(saved_); }
  ~SignalWatch() { RestoreSignalHandlers(saved_); }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // True once a signal came; cheap enough to ask in an inner loop.
  bool Interrupted() const { return NotedSignal() != 0; }
  // The signal that came, 0 before any.
  int Signal() const { return NotedSignal(); }

 private:
  SavedHandlers saved_{};
};
