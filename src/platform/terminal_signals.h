// The signals that end the program while it owns the terminal: a handler only
// notes the signal; the next Take, Wait or Refresh throws TerminalSignal, and
// the program unwinds through Stop.
#pragma once

#include <array>
#include <csignal>

inline constexpr std::array kHandledSignals = {SIGINT, SIGTERM, SIGHUP};
using SavedHandlers = std::array<struct sigaction, kHandledSignals.size()>;

// Notes the signals from now on, keeping the handlers they had.
void InstallSignalHandlers(SavedHandlers& saved);
// Puts the kept handlers back and forgets a noted signal.
void RestoreSignalHandlers(const SavedHandlers& saved);
// Throws TerminalSignal when a signal has been noted.
void ThrowIfSignalled();
