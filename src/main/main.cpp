// zelpo: the lottery-wheeling program, on the real terminal and print queue.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "main/program_state.h"
#include "main/screens.h"
#include "files/settings_file.h"
#include "platform/cups_printer.h"
#include "platform/real_pc.h"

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
  CupsPrinter printer;
  return RunOnRealPc("zelpo", printer, directory, [](Machine& machine) {
    ProgramState state;
    return RunZelpo(state, machine);
  });
}
