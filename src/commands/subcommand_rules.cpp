#include "commands/subcommand_rules.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "files/plain_file.h"
#include "files/settings_file.h"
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
  err << SubcommandUsage(command);
  return kExitWrongCommandLine;
}

std::string SubcommandUsage(std::string_view command) {
  const std::string name(command);
  return "Usage: zelpo " + name + " [OPTIONS]...\nRun 'zelpo help " + name + "' for its options.\n";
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

namespace {
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? "." : folder;
}
}  // namespace

Completion MayWriteOver(std::string_view option, std::string_view name,
                        const std::filesystem::path& file, const std::filesystem::path& folder,
                        std::initializer_list<std::filesystem::path> reads,
                        std::string_view readsAre) {
  // A file of the name in its own folder is that folder's, made or not yet.
  const std::filesystem::path own = FolderOf(file);
  const std::filesystem::path called = file.filename();
  std::string what;
  if (called == kSettingsFileName ||
      IsOneOf(file, {folder / kSettingsFileName, own / kSettingsFileName})) {
    what = "ZELPO's settings file, " + std::string(kSettingsFileName);
  } else if (called == kLockFileName ||
             IsOneOf(file, {folder / kLockFileName, own / kLockFileName})) {
    what = "ZELPO's lock file, " + std::string(kLockFileName);
  } else if (IsOneOf(file, reads)) {
    what = readsAre;
  } else {
    return Success();
  }
  return Failure{std::string(option) + " " + std::string(name) + ": that is " + what +
                 "; name another file"};
}

Outcome<std::unique_ptr<FolderLock>> HoldFolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = FolderOf(file);
  auto lock = std::make_unique<FolderLock>(folder);
  switch (lock->State()) {
    case FolderLock::Hold::kOurs:
      RemoveLeftoverTemporaries(folder, {file.filename().string()});
      return lock;
    case FolderLock::Hold::kNotToBeHad:
      return lock;
    case FolderLock::Hold::kOtherCopy:
      return Failure{"ZELPO is already running in this folder"};
    case FolderLock::Hold::kNotAPlainFile:
      return Failure{lock->NotAPlainFileReason()};
  }
  return lock;
}
