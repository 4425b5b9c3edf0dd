#include "commands/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/shell_completion.h"

std::string CommandLineUsage() {
  std::string names;
  for (const SubcommandEntry& entry : kSubcommands) names += std::string(entry.name) + " | ";
  return "Usage: zelpo [" + names +
         "help] [OPTIONS]...\n"
         "Run 'zelpo --help' for more, or 'zelpo help SUBCOMMAND' for one subcommand.\n";
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App zelpo(
      "ZELPO, the lottery-wheeling program. Without arguments it starts the screen program in\n"
      "this terminal; with a subcommand it works on the list of the current folder without one.",
      "zelpo");
  zelpo.set_version_flag("--version", kZelpoVersion, "print the version and end");
  zelpo.require_subcommand(1);
  zelpo.fallthrough(false);

  std::vector<Subcommand> commands;
  for (const SubcommandEntry& entry : kSubcommands) {
    commands.push_back(entry.add(zelpo));
    // The table's name is the one the usage shows; a subcommand that calls
    // itself otherwise is a fault of the build, not of the user.
    if (commands.back().app->get_name() != entry.name) {
      throw std::logic_error(std::string("subcommand named apart from its table entry: ") +
                             entry.name);
    }
  }
  std::string helpFor;
  CLI::App* help = zelpo.add_subcommand("help", "explain one subcommand: zelpo help SUBCOMMAND");
  help->add_option("subcommand", helpFor, "the subcommand to explain")->type_name("SUBCOMMAND");

  // Kept out of --help: the build asks for it, and a user reads the result.
  if (argc == 2 && std::string_view(argv[1]) == kBashCompletionOption) {
    out << BashCompletionScript(zelpo) << std::flush;
    if (out) return 0;
    err << "zelpo: the completion script could not be written\n";
    return 1;
  }

  // A first word that is neither an option nor a subcommand is named, not
  // taken for an argument that nothing wants.
  const auto named = zelpo.get_subcommands(
      [&](const CLI::App* sub) { return argc > 1 && sub->get_name() == argv[1]; });
  if (argc > 1 && argv[1][0] != '-' && named.empty()) {
    err << "zelpo: there is no subcommand \"" << argv[1] << "\"\n" << CommandLineUsage();
    return 2;
  }
  if (argc > 1 && argv[1][0] == '-' && zelpo.get_option_no_throw(argv[1]) == nullptr) {
    err << "zelpo: there is no option \"" << argv[1] << "\"\n" << CommandLineUsage();
    return 2;
  }
  try {
    zelpo.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return zelpo.exit(error, out, err);
    err << "zelpo: " << error.what() << '\n';
    for (const Subcommand& command : commands) {
      if (command.app->parsed()) {
        const std::string name = command.app->get_name();
        err << "Usage: zelpo " << name << " [OPTIONS]...\nRun 'zelpo help " << name
            << "' for its options.\n";
        return 2;
      }
    }
    err << CommandLineUsage();
    return 2;
  }
  if (help->parsed()) {
    if (helpFor.empty()) {
      out << zelpo.get_formatter()->make_help(&zelpo, "zelpo", CLI::AppFormatMode::Normal);
      return 0;
    }
    for (const Subcommand& command : commands) {
      if (command.app->get_name() == helpFor) {
        out << command.app->help("zelpo");
        return 0;
      }
    }
    err << "zelpo: there is no subcommand \"" << helpFor << "\"\n" << CommandLineUsage();
    return 2;
  }
  for (const Subcommand& command : commands) {
    if (command.app->parsed()) return command.run(out, err);
  }
  err << CommandLineUsage();
  return 2;
}
