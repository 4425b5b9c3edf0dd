// zelpo's command line: the subcommands that run without a terminal. zelpo
// without arguments is the screen program and never comes here.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <string>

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
Subcommand AddImportCommand(CLI::App& zelpo);
Subcommand AddMakeCommand(CLI::App& zelpo);
Subcommand AddInitCommand(CLI::App& zelpo);
Subcommand AddGameCommand(CLI::App& zelpo);

// Every subcommand, in the order of the usage text: the parser, the usage and
// anything else that lists them are built from this one table.
struct SubcommandEntry {
  const char* name;
  Subcommand (*add)(CLI::App& zelpo);
};
inline constexpr std::array kSubcommands = {
    SubcommandEntry{"report", AddReportCommand},   SubcommandEntry{"check", AddCheckCommand},
    SubcommandEntry{"history", AddHistoryCommand}, SubcommandEntry{"export", AddExportCommand},
    SubcommandEntry{"import", AddImportCommand},   SubcommandEntry{"make", AddMakeCommand},
    SubcommandEntry{"init", AddInitCommand},       SubcommandEntry{"game", AddGameCommand}};

// "Usage: zelpo [report | check | ... | help] [OPTIONS]..." and where to read
// more, built from the table.
std::string CommandLineUsage();

inline constexpr const char* kZelpoVersion = "zelpo 2.8";

// The one exit-status rule, at the foot of every --help.
inline constexpr const char* kExitStatusHelp =
    "Exit status: 0 done; 1 when the command line is right but the work fails (a file or a "
    "line of one, the drawn numbers, the output), told on standard error; 2 when the command "
    "line is wrong: an unknown subcommand or option, a missing value, or a value of the wrong "
    "form or outside what --help allows; 128 + the signal when stopped.";

class StandardOutput;

// Parses the arguments and runs the subcommand they name: 0 for --help and
// --version, 2 with a short usage on err for anything it does not know. The
// output is flushed, and on StandardOutput closed, before the status is
// chosen: output that cannot be written gives 1 and says so.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
int RunCommandLine(int argc, const char* const* argv, StandardOutput& out, std::ostream& err);
