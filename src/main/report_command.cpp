#include <CLI/CLI.hpp>
#include <ostream>

#include "main/command_line.h"

Subcommand AddReportCommand(CLI::App& zelpo) {
  CLI::App* command = zelpo.add_subcommand("report", "(not built yet)");
  return {command, [](std::ostream&, std::ostream& err) {
    err << "zelpo report: not built yet\n";
    return 1;
  }};
}
