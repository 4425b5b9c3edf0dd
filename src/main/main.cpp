// zelpo: the lottery-wheeling program, on the real terminal and print queue.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "commands/command_line.h"
#include "commands/standard_output.h"
#include "files/folder_lock.h"
#include "files/list_file.h"
#include "files/plain_file.h"
#include "files/settings_file.h"
#include "main/program_state.h"
#include "main/screens.h"
#include "platform/cups_printer.h"
#include "platform/real_pc.h"
#include "platform/terminal.h"
#include "signals/signal_watch.h"
#include "text/shown_text.h"

int main(int argc, char** argv) {
  // A second signal ends either door at once: its temporary files go first.
  AddHardEndStep(RemovePendingTemporaries);
  // With arguments zelpo is a command that needs no terminal; without, the
  // screen program.
  if (argc > 1) {
    StandardOutput out(STDOUT_FILENO);
    return RunCommandLine(argc, argv, out, std::cerr);
  }
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  if (!std::filesystem::exists(directory / kSettingsFileName, error)) {
    std::fprintf(stderr,
                 "%s not found in %s: start ZELPO in its own directory, or make one with "
                 "COPYZLP or with zelpo init [DIR]\n",
                 kSettingsFileName, EscapedText(directory.string()).c_str());
    return 1;
  }
  // Only a plain file is a settings file: a folder, a pipe or a device in its
  // place is refused without waiting on it.
  const int settings = OpenPlainFile(directory / kSettingsFileName);
  if (settings < 0) {
    std::fprintf(stderr, "%s in %s cannot be read: ZELPO needs it to start\n", kSettingsFileName,
                 directory.string().c_str());
    return 1;
  }
  ::close(settings);
  const FolderLock lock(directory);
  if (lock.State() == FolderLock::Hold::kOtherCopy) {
    std::fprintf(stderr, "ZELPO is already running in this folder\n");
    return 1;
  }
  if (lock.State() == FolderLock::Hold::kNotAPlainFile) {
    std::fprintf(stderr, "%s\n", EscapedText(lock.NotAPlainFileReason()).c_str());
    return 1;
  }
  // With the folder ours, a temporary file there is one a killed copy left.
  if (lock.State() == FolderLock::Hold::kOurs) {
    RemoveLeftoverTemporaries(directory, {kListFileName, kSettingsFileName});
  }
  CupsPrinter printer;
  return RunOnRealPc("zelpo", printer, directory, [](Machine& machine) {
    ProgramState state;
    return RunZelpo(state, machine);
  });
}
