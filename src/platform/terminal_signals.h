// The signals that end the program while it owns the terminal, noted as
// signals/signal_watch.h notes them: the next Take, Wait or Refresh throws
// TerminalSignal, and the program unwinds through Stop. A second signal
// before the first was noticed ends the process at once, giving the terminal
// back by itself.
#pragma once

#include <termios.h>

#include "signals/signal_watch.h"

// Throws TerminalSignal when a signal has been noted.
void ThrowIfSignalled();
// Sleeps until fd has input or a signal arrives (one of ours or a new
// size), with no timeout. The signals are held off while it looks whether
// one has come already (a noted signal, or `alreadyWoken`), so that one
// arriving just before the sleep still ends it. True when fd has input.
bool SleepUntilInput(int fd, bool (*alreadyWoken)(int), int wokenArgument);

// Makes ready, once the terminal is taken over, what ending at once writes to
// fd and the modes it puts back.
void PrepareHardEnd(int fd, bool haveModes, const struct termios& modes);
// The terminal is given back: ending at once leaves it alone.
void DisarmHardEnd();
