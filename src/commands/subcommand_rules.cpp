#include "commands/subcommand_rules.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "text/shown_text.h"
#include "wheel/number_list.h"

void Tell(std::ostream& err, std::string_view command, std::string_view text) {
  err << "zelpo" << (command.empty() ? "" : " ") << command << ": " << EscapedText(text) << '\n';
}

int WorkFailed(std::ostream& err, std::string_view command, std::string_view problem) {
  Tell(err, command, problem);
  return kExitWorkFailed;
}

int WrongCommandLine(std::ostream& err, std::string_view command, std::string_view problem) {
  Tell(err, command, problem);
  err << "Usage: zelpo " << command << " [OPTIONS]...\nRun 'zelpo help " << command
      << "' for its options.\n";
  return kExitWrongCommandLine;
}

CLI::Validator WholeNumberFrom(uint64_t least, uint64_t most) {
  const std::string range = std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [least, most, range](std::string& text) -> std::string {
        uint64_t value = 0;
        bool within = !text.empty() && text.size() <= 20;
        for (const char c : text) {
          if (!within) break;
          within =
              c >= '0' && c <= '9' && value <= (UINT64_MAX - static_cast<uint64_t>(c - '0')) / 10;
          if (within) value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        if (within && value >= least && value <= most) return {};
        return Quoted(text) + " is not a whole number from " + range;
      },
      "", "whole number");
}

Outcome<std::vector<int>> ReadColumnsOption(const std::string& text) {
  Outcome<std::vector<int>> columns = ReadNumberList(
      text, NumberListRules::Within(kHighestListNumber).WithRanges().PartedBy(kTypedSeparators));
  if (!columns) return Failure{"--columns " + Excerpt(text) + ": " + columns.Reason()};
  return columns;
}

Outcome<std::unique_ptr<FolderLock>> HoldFolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  auto lock = std::make_unique<FolderLock>(folder);
  switch (lock->State()) {
    case FolderLock::Hold::kOurs:
    case FolderLock::Hold::kNotToBeHad:
      return lock;
    case FolderLock::Hold::kOtherCopy:
      return Failure{"ZELPO is already running in this folder"};
    case FolderLock::Hold::kNotAPlainFile:
      return Failure{lock->NotAPlainFileReason()};
  }
  return lock;
}
