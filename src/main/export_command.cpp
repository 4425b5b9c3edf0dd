#include <CLI/CLI.hpp>
#include <ostream>

#include "main/command_line.h"

Subcommand AddExportCommand(CLI::App& zelpo) {
  CLI::App* command = zelpo.add_subcommand("export", "(not built yet)");
  return {command, [](std::ostream&, std::ostream& err) {
    err << "zelpo export: not built yet\n";
    return 1;
  }};
}
