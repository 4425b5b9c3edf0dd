#include <CLI/CLI.hpp>
#include <ostream>

#include "main/command_line.h"

Subcommand AddCheckCommand(CLI::App& zelpo) {
  CLI::App* command = zelpo.add_subcommand("check", "(not built yet)");
  return {command, [](std::ostream&, std::ostream& err) {
    err << "zelpo check: not built yet\n";
    return 1;
  }};
}
