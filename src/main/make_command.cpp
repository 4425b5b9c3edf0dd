#include <CLI/CLI.hpp>
#include <ostream>

#include "main/command_line.h"

Subcommand AddMakeCommand(CLI::App& zelpo) {
  CLI::App* command = zelpo.add_subcommand("make", "(not built yet)");
  return {command, [](std::ostream&, std::ostream& err) {
    err << "zelpo make: not built yet\n";
    return 1;
  }};
}
