// The bash completion of zelpo's command line, made from the command line
// itself, so that it offers every subcommand and option the parser takes and
// nothing it refuses.
#pragma once

#include <string>

namespace CLI {
class App;
}

// The hidden option that prints the completion script; the build asks the
// program for it, so the installed script cannot fall behind the program.
inline constexpr const char* kBashCompletionOption = "--bash-completion";

// A bash script that completes zelpo's subcommands, the options of each, file
// names where an option or argument names a FILE, and the subcommands after
// "help", from the parsed-for command line zelpo.
[[nodiscard]] std::string BashCompletionScript(const CLI::App& zelpo);
