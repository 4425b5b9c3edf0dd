#include <CLI/CLI.hpp>
#include <ostream>

#include "main/command_line.h"

Subcommand AddHistoryCommand(CLI::App& zelpo) {
  CLI::App* command = zelpo.add_subcommand("history", "(not built yet)");
  return {command, [](std::ostream&, std::ostream& err) {
    err << "zelpo history: not built yet\n";
    return 1;
  }};
}
