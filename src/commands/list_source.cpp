#include "commands/list_source.h"

#include <CLI/CLI.hpp>
#include <system_error>

#include "commands/subcommand_rules.h"
#include "files/list_file.h"
#include "files/set_numbers.h"
#include "files/settings_file.h"

void AddListSourceOptions(CLI::App& command, ListSource& source) {
  command.add_option("--list", source.listFile, "the list file to read instead of DRW-SIX.DAT");
  command
      .add_option("--pool", source.pool,
                  "the highest number of the lottery (30 to 80), instead of zlp.dat's")
      ->type_name("N")
      ->check(WholeNumberFrom(kMinPool, kMaxPool));
  command
      .add_option("--draw", source.draw,
                  "how many numbers are drawn (5, 6 or 7), instead of zlp.dat's")
      ->type_name("N")
      ->check(WholeNumberFrom(kMinDraw, kMaxDraw));
}

namespace {
std::string FolderText(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path shown = std::filesystem::absolute(folder, error);
  shown = error ? folder : shown.lexically_normal();
  // "/home/me/ZELPO", not "/home/me/ZELPO/" as the normal form of "." ends.
  if (!shown.has_filename() && shown.has_parent_path() && shown != shown.root_path()) {
    shown = shown.parent_path();
  }
  return shown.string();
}

// The whole numbers of a header line after its label, ignoring anything else.
std::vector<int> NumbersAfter(const std::string& line, std::string_view label) {
  std::vector<int> numbers;
  const std::size_t start = line.find(label);
  if (start == std::string::npos) return numbers;
  int value = -1;
  for (std::size_t i = start + label.size(); i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : ' ';
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 9999) value = 9999;
    } else if (value >= 0) {
      numbers.push_back(value);
      value = -1;
    }
  }
  return numbers;
}
}  // namespace

Outcome<Lottery> LoadLottery(const ListSource& source) {
  Lottery lottery;
  if (!source.pool || !source.draw) {
    Settings settings;
    if (!ReadSettings(settings, source.folder)) {
      return Failure{std::string(kSettingsFileName) + " in " + FolderText(source.folder) +
                     " cannot be read: give --pool and --draw, or run in ZELPO's folder"};
    }
    lottery.pool = settings.poolSize;
    lottery.draw = settings.drawSize;
    if (!source.pool && (lottery.pool < kMinPool || lottery.pool > kMaxPool)) {
      return Failure{"the pool size is not set in " + std::string(kSettingsFileName) +
                     ": set it in ZELPO or give --pool"};
    }
  }
  if (source.pool) lottery.pool = *source.pool;
  if (source.draw) lottery.draw = *source.draw;
  if (lottery.pool < kMinPool || lottery.pool > kMaxPool) {
    return Failure{"the pool size " + std::to_string(lottery.pool) + " is outside 30 to 80"};
  }
  if (lottery.draw < kMinDraw || lottery.draw > kMaxDraw) {
    return Failure{"the draw size " + std::to_string(lottery.draw) + " is not 5, 6 or 7"};
  }
  return lottery;
}

Outcome<CurrentList> LoadCurrentList(const ListSource& source, const ListReading& reading) {
  Outcome<Lottery> lottery = LoadLottery(source);
  if (!lottery) return Failure{lottery.Reason()};
  CurrentList list;
  list.lottery = *lottery;
  list.file =
      source.listFile ? std::filesystem::path(*source.listFile) : source.folder / kListFileName;
  const std::string name = source.listFile ? *source.listFile : std::string(kListFileName);
  std::error_code error;
  if (!std::filesystem::exists(list.file, error)) {
    return Failure{
        "no list: " + name + " does not exist" +
        (source.listFile ? "" : " in " + FolderText(source.folder) + "; make one first")};
  }
  ListReader reader(list.file);
  if (!reader.IsOpen()) return Failure{name + " cannot be read"};
  std::string text;
  int lineNumber = 0;
  while (reader.ReadLine(text)) {
    ++lineNumber;
    if (lineNumber == 2) list.hotNumbers = NumbersAfter(text, "POOL:");
    if (lineNumber == 3) list.keyNumbers = NumbersAfter(text, "Key numbers are:");
    if (lineNumber <= 3) continue;
    LotterySet set;
    const std::string problem = ReadSetLine(text, list.lottery.pool, list.lottery.draw, set);
    if (!problem.empty()) {
      return Failure{name + ", line " + std::to_string(lineNumber) + ": the set " + problem};
    }
    list.sets.push_back(set);
    list.setLineNumbers.push_back(lineNumber);
    if (reading && list.sets.size() % 4096 == 0) reading(list.sets.size());
  }
  if (list.sets.empty()) return Failure{name + " holds no sets: the list is empty"};
  return list;
}
