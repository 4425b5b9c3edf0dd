// zelpo's command line: the subcommands that run without a terminal. zelpo
// without arguments is the screen program and never comes here.
#pragma once

#include <functional>
#include <iosfwd>

namespace CLI {
class App;
}

// A subcommand once its options are parsed: it writes to out and err and
// returns the exit status.
using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

struct Subcommand {
  CLI::App* app;
  CommandRun run;
};

// Each subcommand adds itself and its options to zelpo's command line and
// says how it runs.
Subcommand AddReportCommand(CLI::App& zelpo);
Subcommand AddCheckCommand(CLI::App& zelpo);
Subcommand AddHistoryCommand(CLI::App& zelpo);
Subcommand AddExportCommand(CLI::App& zelpo);
Subcommand AddMakeCommand(CLI::App& zelpo);

inline constexpr const char* kZelpoVersion = "zelpo 2.8";

// Parses the arguments and runs the subcommand they name: 0 for --help and
// --version, 2 with a short usage on err for anything it does not know.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
