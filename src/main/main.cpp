// zelpo: the lottery-wheeling program, on the real terminal and print queue.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "main/program_state.h"
#include "main/screens.h"
#include "main/settings_file.h"
#include "platform/clock.h"
#include "platform/cups_printer.h"
#include "platform/machine.h"
#include "platform/terminal.h"

int main() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  if (!std::filesystem::exists(directory / kSettingsFileName, error)) {
    std::fprintf(stderr, "%s not found in %s: start ZELPO in its own directory\n", kSettingsFileName,
                 directory.string().c_str());
    return 1;
  }
  if (!std::ifstream(directory / kSettingsFileName, std::ios::binary)) {
    std::fprintf(stderr, "%s in %s cannot be read: ZELPO needs it to start\n", kSettingsFileName,
                 directory.string().c_str());
    return 1;
  }

  SystemClock clock;
  CupsPrinter printer;
  Terminal terminal;
  Machine machine(terminal, clock, printer, directory);
  terminal.Attach(machine.video, machine.console);
  // A pause always shows the screen first; the polls of a waiting loop show
  // it at most about 30 times a second.
  clock.beforeSleep = [&terminal] { terminal.Refresh(true); };
  clock.beforeIdle = [&terminal] { terminal.Refresh(); };
  machine.console.onBeep = [&terminal] { terminal.Beep(); };
  if (!terminal.Start()) {
    std::fprintf(stderr, "zelpo needs a terminal\n");
    return 1;
  }

  ProgramState state;
  int status = 1;
  try {
    status = RunZelpo(state, machine);
    terminal.Refresh(true);
  } catch (const TerminalSignal& ended) {
    terminal.Stop();
    return 128 + ended.signal;
  } catch (const std::exception& failure) {
    terminal.Stop();
    std::fprintf(stderr, "zelpo: %s\n", failure.what());
    return 1;
  } catch (...) {
    terminal.Stop();
    std::fprintf(stderr, "zelpo: unexpected failure\n");
    return 1;
  }
  terminal.Stop();
  return status;
}
