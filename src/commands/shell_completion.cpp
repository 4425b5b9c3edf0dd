#include "commands/shell_completion.h"

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What an argument takes, by the name its help gives the value: "FILE" or
// "DIR", or the TEXT:FILE and TEXT:PATH(...) of a value checked as a file or
// path.
bool NamesAFile(const CLI::Option& option) {
  const std::string name = ":" + option.get_type_name();
  for (std::size_t part = name.find(':'); part != std::string::npos;
       part = name.find(':', part + 1)) {
    const std::string_view kind = std::string_view(name).substr(part + 1);
    if (kind.starts_with("FILE") || kind.starts_with("PATH") || kind.starts_with("DIR"))
      return true;
  }
  return false;
}
bool NamesASubcommand(const CLI::Option& option) { return option.get_type_name() == "SUBCOMMAND"; }

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// One arm of the script's case on the subcommand: its options; those of them
// that are followed by a file name, and by a value of another kind (which is
// left to the user); and what its words without an option are.
std::string SubcommandArm(const CLI::App& command) {
  std::vector<std::string> options;
  std::vector<std::string> fileOptions;
  std::vector<std::string> valueOptions;
  std::string positional = "none";
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_group().empty()) continue;  // hidden
    if (option->get_positional() && !option->nonpositional()) {
      if (NamesAFile(*option)) positional = "file";
      if (NamesASubcommand(*option)) positional = "subcommand";
      continue;
    }
    std::vector<std::string> names;
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    options.insert(options.end(), names.begin(), names.end());
    if (option->get_expected_max() == 0) continue;  // a flag
    auto& followed = NamesAFile(*option) ? fileOptions : valueOptions;
    followed.insert(followed.end(), names.begin(), names.end());
  }
  return "    " + command.get_name() + ")\n      options='" + Joined(options) + "'\n" +
         "      fileOptions=' " + Joined(fileOptions) + " '\n" + "      valueOptions=' " +
         Joined(valueOptions) + " '\n" + "      positional=" + positional + " ;;\n";
}

}  // namespace

std::string BashCompletionScript(const CLI::App& zelpo) {
  std::vector<std::string> subcommands;
  std::string arms;
  for (const CLI::App* command : zelpo.get_subcommands({})) {
    subcommands.push_back(command->get_name());
    arms += SubcommandArm(*command);
  }
  const std::string subcommandNames = Joined(subcommands);
  std::vector<std::string> topOptions;
  for (const CLI::Option* option : zelpo.get_options()) {
    if (option->get_group().empty()) continue;
    for (const std::string& name : option->get_lnames()) topOptions.push_back("--" + name);
  }
  return "# bash completion for zelpo, made by zelpo " + std::string(kBashCompletionOption) +
         " from its own\n"
         "# command line: its subcommands, the options of each, and file names where\n"
         "# a file is asked for.\n"
         "_zelpo_words() {\n"
         "  mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\")\n"
         "}\n"
         "# Names from a glob, not from compgen's lines, so that a name holding a\n"
         "# newline is offered as one; a name starting with a dot only where the\n"
         "# word gives no other start, as compgen does. compgen is left the words\n"
         "# that start with ~, which a glob of a quoted word does not expand.\n"
         "_zelpo_files() {\n"
         "  compopt -o filenames 2>/dev/null\n"
         "  if [[ $cur == \\~* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "    return\n"
         "  fi\n"
         "  local name names shellGlobs\n"
         "  shellGlobs=$(shopt -p nullglob failglob)\n"
         "  shopt -s nullglob\n"
         "  shopt -u failglob\n"
         "  names=(\"$cur\"*)\n"
         "  [[ ${cur##*/} ]] || names+=(\"$cur\".*)\n"
         "  eval \"$shellGlobs\"\n"
         "  for name in \"${names[@]}\"; do\n"
         "    case ${name##*/} in . | ..) continue ;; esac\n"
         "    COMPREPLY+=(\"$name\")\n"
         "  done\n"
         "}\n"
         "_zelpo() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  # --list=FILE arrives as three words: the option, \"=\" and the value.\n"
         "  if [[ $cur == = ]]; then\n"
         "    cur=\n"
         "  elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then\n"
         "    prev=${COMP_WORDS[COMP_CWORD-2]}\n"
         "  fi\n"
         "  COMPREPLY=()\n"
         "  if ((COMP_CWORD == 1)); then\n"
         "    _zelpo_words '" +
         Joined(topOptions) + " " + subcommandNames +
         "'\n"
         "    return\n"
         "  fi\n"
         "  local options fileOptions valueOptions positional\n"
         "  case ${COMP_WORDS[1]} in\n" +
         arms +
         "    *) return ;;\n"
         "  esac\n"
         "  if [[ $fileOptions == *\" $prev \"* ]]; then\n"
         "    _zelpo_files\n"
         "  elif [[ $valueOptions == *\" $prev \"* ]]; then\n"
         "    return\n"
         "  elif [[ $cur == -* ]]; then\n"
         "    _zelpo_words \"$options\"\n"
         "  elif [[ $positional == file ]]; then\n"
         "    _zelpo_files\n"
         "  elif [[ $positional == subcommand ]]; then\n"
         "    _zelpo_words '" +
         subcommandNames +
         "'\n"
         "  fi\n"
         "}\n"
         "complete -F _zelpo zelpo\n";
}
