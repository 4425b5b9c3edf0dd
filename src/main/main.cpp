// zelpo: the lottery-wheeling program, on the real terminal and print queue.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "main/command_line.h"
#include "main/program_state.h"
#include "main/screens.h"
#include "main/settings_file.h"
#include "platform/cups_printer.h"
#include "platform/real_pc.h"

int main(int argc, char** argv) {
  // With arguments zelpo is a command that needs no terminal; without, the
  // screen program.
  if (argc > 1) return RunCommandLine(argc, argv, std::cout, std::cerr);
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
