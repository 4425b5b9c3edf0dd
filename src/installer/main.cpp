// COPYZLP: the installer, on the real terminal, with the drives of this machine.
#include <cstdio>
#include <exception>

#include "installer/copyzlp.h"
#include "installer/drive_table.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/terminal.h"

namespace {
// The installer never prints.
class NoPrinter : public Printer {
 public:
  int Status() override { return kNoPrinter; }
  bool Submit(const std::string&) override { return false; }
};
}  // namespace

int main() {
  const DriveTable drives = RealDriveTable();
  SystemClock clock;
  NoPrinter printer;
  Terminal terminal;
  Machine machine(terminal, clock, printer, drives.Of('A').folder.empty() ? "." : drives.Of('A').folder);
  terminal.Attach(machine.video, machine.console);
  clock.beforeSleep = [&terminal] { terminal.Refresh(); };
  machine.console.onBeep = [&terminal] { terminal.Beep(); };
  if (!terminal.Start()) {
    std::fprintf(stderr, "COPYZLP needs a terminal\n");
    return 1;
  }

  int status = 1;
  try {
    status = RunCopyzlp(machine, drives);
    terminal.Refresh(true);
  } catch (const std::exception& failure) {
    terminal.Stop();
    std::fprintf(stderr, "COPYZLP: %s\n", failure.what());
    return 1;
  }
  terminal.Stop();
  return status;
}
