#include "commands/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/shell_completion.h"
#include "commands/standard_output.h"
#include "commands/subcommand_rules.h"
#include "text/shown_text.h"

namespace {

// The columns of an option's name before its description in --help.
constexpr std::size_t kOptionColumns = 26;

// A parser's message, which may quote an argument: every long or unprintable
// argument in it shown as an excerpt, and nothing in it that acts on the
// terminal.
std::string ParserMessage(std::string message, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::string shown = Excerpt(argument);
    if (argument.empty() || shown == argument) continue;
    for (std::size_t at = message.find(argument); at != std::string::npos;
         at = message.find(argument, at + shown.size())) {
      message.replace(at, argument.size(), shown);
    }
  }
  return EscapedText(message);
}

// Parses and runs; `command` is left naming the subcommand that ran, or
// empty for zelpo itself, for a message about the output.
int ParseAndRun(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                std::string& command) {
  CLI::App zelpo(
      "ZELPO, the lottery-wheeling program. Without arguments it starts the screen program in "
      "this terminal; with a subcommand it works on the list of the current folder without one.",
      "zelpo");
  zelpo.set_version_flag("--version", kZelpoVersion, "print the version and end");
  zelpo.require_subcommand(1);
  zelpo.fallthrough(false);
  zelpo.get_formatter()->column_width(kOptionColumns);

  std::vector<Subcommand> commands;
  for (const SubcommandEntry& entry : kSubcommands) {
    commands.push_back(entry.add(zelpo));
    // The table's name is the one the usage shows; a subcommand that calls
    // itself otherwise is a fault of the build, not of the user.
    if (commands.back().app->get_name() != entry.name) {
      throw std::logic_error(std::string("subcommand named apart from its table entry: ") +
                             entry.name);
    }
    CLI::App& app = *commands.back().app;
    app.footer(app.get_footer().empty() ? kExitStatusHelp
                                        : app.get_footer() + "\n" + kExitStatusHelp);
  }
  // Only now: a subcommand takes its parent's footer as its own, and its
  // help would tell the exit statuses twice.
  zelpo.footer(kExitStatusHelp);
  std::string helpFor;
  CLI::App* help = zelpo.add_subcommand("help", "explain one subcommand: zelpo help SUBCOMMAND");
  help->add_option("subcommand", helpFor, "the subcommand to explain")->type_name("SUBCOMMAND");
  help->footer(kExitStatusHelp);

  // Kept out of --help: the build asks for it, and a user reads the result.
  if (argc == 2 && std::string_view(argv[1]) == kBashCompletionOption) {
    out << BashCompletionScript(zelpo) << std::flush;
    if (out) return 0;
    err << "zelpo: the completion script could not be written\n";
    return kExitWorkFailed;
  }

  // A first word that is neither an option nor a subcommand is named, not
  // taken for an argument that nothing wants.
  const auto named = zelpo.get_subcommands(
      [&](const CLI::App* sub) { return argc > 1 && sub->get_name() == argv[1]; });
  if (argc > 1 && argv[1][0] != '-' && named.empty()) {
    Tell(err, "", "there is no subcommand " + Quoted(argv[1]));
    err << CommandLineUsage();
    return kExitWrongCommandLine;
  }
  if (argc > 1 && argv[1][0] == '-' && zelpo.get_option_no_throw(argv[1]) == nullptr) {
    Tell(err, "", "there is no option " + Quoted(argv[1]));
    err << CommandLineUsage();
    return kExitWrongCommandLine;
  }
  if (!named.empty()) command = named.front()->get_name();
  try {
    zelpo.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {
      // --help or --version, here or after a subcommand.
      std::ostringstream text;
      const int status = zelpo.exit(error, text, err);
      out << WrapAtWords(text.str());
      return status;
    }
    err << "zelpo: " << ParserMessage(error.what(), argc, argv) << '\n';
    for (const Subcommand& sub : commands) {
      if (sub.app->parsed()) {
        const std::string name = sub.app->get_name();
        err << SubcommandUsage(name);
        return kExitWrongCommandLine;
      }
    }
    err << CommandLineUsage();
    return kExitWrongCommandLine;
  }
  if (help->parsed()) {
    if (helpFor.empty()) {
      out << WrapAtWords(
          zelpo.get_formatter()->make_help(&zelpo, "zelpo", CLI::AppFormatMode::Normal));
      return 0;
    }
    if (helpFor == "help") {
      out << WrapAtWords(help->help("zelpo"));
      return 0;
    }
    for (const Subcommand& sub : commands) {
      if (sub.app->get_name() == helpFor) {
        out << WrapAtWords(sub.app->help("zelpo"));
        return 0;
      }
    }
    Tell(err, "help", "there is no subcommand " + Quoted(helpFor));
    err << CommandLineUsage();
    return kExitWrongCommandLine;
  }
  for (const Subcommand& sub : commands) {
    if (sub.app->parsed()) return sub.run(out, err);
  }
  err << CommandLineUsage();
  return kExitWrongCommandLine;
}

// The status once the output is closed: a failed output fails a run that
// had done its work, and is told unless its reader went away on purpose.
int Finish(int status, const std::string& command, const Completion& closed, bool readerGone,
           std::ostream& err) {
  if (closed) return status;
  if (!readerGone) Tell(err, command, "cannot write the output: " + closed.Reason());
  return status == 0 ? kExitWorkFailed : status;
}

}  // namespace

std::string CommandLineUsage() {
  std::string names;
  for (const SubcommandEntry& entry : kSubcommands) names += std::string(entry.name) + " | ";
  return "Usage: zelpo [" + names +
         "help] [OPTIONS]...\n"
         "Run 'zelpo --help' for more, or 'zelpo help SUBCOMMAND' for one subcommand.\n";
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  std::string command;
  const int status = ParseAndRun(argc, argv, out, err, command);
  out.flush();
  const Completion closed = out ? Success() : Completion(Failure{"the output stream failed"});
  return Finish(status, command, closed, false, err);
}

int RunCommandLine(int argc, const char* const* argv, StandardOutput& out, std::ostream& err) {
  std::string command;
  const int status = ParseAndRun(argc, argv, out.Stream(), err, command);
  const Completion closed = out.Close();
  return Finish(status, command, closed, out.ReaderGone(), err);
}
