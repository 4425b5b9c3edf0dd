#include "platform/real_pc.h"

#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/terminal.h"

int RunOnRealPc(const char* name, Printer& printer, const std::filesystem::path& directory,
                const std::function<int(Machine&)>& program) {
  SystemClock clock;
  Terminal terminal;
  Machine machine(terminal, clock, printer, directory);
  terminal.Attach(machine.video, machine.console);
  // A pause always shows the screen first; the polls of a waiting loop show
  // it at most about 30 times a second.
  clock.beforeSleep = [&terminal] { terminal.Refresh(true); };
  clock.beforeIdle = [&terminal] { terminal.Refresh(); };
  machine.console.onBeep = [&terminal] { terminal.Beep(); };
  if (!terminal.Start()) {
    std::fprintf(stderr, "%s needs a terminal\n", name);
    return 1;
  }
  try {
    const int status = program(machine);
    terminal.Refresh(true);
    terminal.Stop();
    return status;
  } catch (const TerminalSignal& ended) {
    terminal.Stop();
    return 128 + ended.signal;
  } catch (const std::exception& failure) {
    terminal.Stop();
    std::fprintf(stderr, "%s: %s\n", name, failure.what());
  } catch (...) {
    terminal.Stop();
    std::fprintf(stderr, "%s: unexpected failure\n", name);
  }
  return 1;
}
