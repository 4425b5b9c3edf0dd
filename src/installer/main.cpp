// COPYZLP: the installer, on the real terminal, with the drives of this machine.
#include <filesystem>
#include <iostream>

#include "files/plain_file.h"
#include "installer/copyzlp.h"
#include "installer/drive_table.h"
#include "installer/installer_options.h"
#include "platform/printer.h"
#include "platform/real_pc.h"
#include "platform/terminal.h"
#include "signals/signal_watch.h"

namespace {
// The installer never prints.
class NoPrinter : public Printer {
 public:
  int Status() override { return kNoPrinter; }
  bool BeginJob() override { return false; }
  bool SendPiece(std::string_view) override { return false; }
  bool EndJob() override { return false; }
  void CancelJob() override {}
};
}  // namespace

int main(int argc, char** argv) {
  if (const auto status = RunInstallerOptions(argc, argv, std::cout, std::cerr)) return *status;
  const DriveTable drives = RealDriveTable();
  // A second signal ends at once; the copy under way still leaves no
  // temporary file behind.
  AddHardEndStep(RemovePendingTemporaries);
  NoPrinter printer;
  const std::filesystem::path home = drives.Of('A').folder.empty() ? "." : drives.Of('A').folder;
  return RunOnRealPc("COPYZLP", printer, home,
                     [&drives](Machine& machine) { return RunCopyzlp(machine, drives); });
}
