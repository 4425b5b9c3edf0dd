// zelpo check: one draw against the current list, tallied as the check
// screen tallies it, and the sets at or above a level with their matches.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "commands/command_line.h"
#include "commands/json_writer.h"
#include "commands/list_source.h"
#include "commands/report_text.h"
#include "commands/subcommand_rules.h"
#include "commands/tally_text.h"
#include "text/shown_text.h"
#include "wheel/draw_tally.h"

namespace {

struct CheckOptions {
  ListSource source;
  std::vector<std::string> numbers;
  std::optional<int> at;
  bool json = false;
};

// The drawn numbers as typed: 1 to drawSize different whole numbers within
// 1..pool, compared by value ("07" is 7), or what is wrong with them.
Outcome<std::vector<int>> ReadDrawnNumbers(const std::vector<std::string>& words,
                                           const Lottery& lottery) {
  std::vector<int> numbers;
  NumberMask seen;
  for (const std::string& word : words) {
    int value = 0;
    for (const char c : word) {
      if (c < '0' || c > '9') return Failure{Quoted(word) + " is not a whole number"};
      value = std::min(value * 10 + (c - '0'), 1000);
    }
    if (word.empty()) return Failure{"\"\" is not a whole number"};
    if (value < 1 || value > lottery.pool) {
      return Failure{Excerpt(word) + " is outside 1.." + std::to_string(lottery.pool)};
    }
    if (seen.Has(value)) return Failure{std::to_string(value) + " is given twice"};
    if (static_cast<int>(numbers.size()) == lottery.draw) {
      return Failure{Excerpt(word) + " is one number too many: a draw has " +
                     std::to_string(lottery.draw)};
    }
    seen.Add(value);
    numbers.push_back(value);
  }
  return numbers;
}

// A set with each drawn number followed by "*".
std::string MarkedSet(const LotterySet& set, NumberMask draw) {
  std::string text;
  char field[8];
  for (const uint8_t n : set.View()) {
    std::snprintf(field, sizeof field, "%3d%c", n, draw.Has(n) ? '*' : ' ');
    text += field;
  }
  return text;
}

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  const Outcome<Lottery> lottery = LoadLottery(options.source);
  if (!lottery) return WorkFailed(err, "check", lottery.Reason());
  const Outcome<std::vector<int>> drawn = ReadDrawnNumbers(options.numbers, *lottery);
  if (!drawn) return WorkFailed(err, "check", drawn.Reason());
  const std::vector<int>& numbers = *drawn;
  const Outcome<CurrentList> list = LoadCurrentList(options.source);
  if (!list) return WorkFailed(err, "check", list.Reason());
  NumberMask draw;
  for (const int n : numbers) draw.Add(n);
  const std::vector<LotterySet>& sets = list->sets;
  const MatchTally tally = SetColumns(sets).Tally(draw);
  const int at = options.at.value_or(8);

  if (options.json) {
    JsonWriter json(out);
    json.BeginObject().Key("draw").Array(numbers).Key("tally");
    WriteTallyJson(json, tally);
    if (options.at) {
      json.Key("sets").BeginArray();
      for (const LotterySet& set : sets) {
        if (SharedNumbers(set.Mask(), draw) < at) continue;
        std::vector<int> all, matched;
        for (const uint8_t n : set.View()) {
          all.push_back(n);
          if (draw.Has(n)) matched.push_back(n);
        }
        json.BeginObject().Key("numbers").Array(all).Key("matched").Array(matched).EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
    return 0;
  }

  out << WrapAtWords("Draw " + NumbersText(numbers) + " against " +
                     Plural(sets.size(), "set", "sets") + " of " +
                     EscapedText(list->file.filename().string()))
      << "\n\n";
  const TallyTable table(15, std::span(&tally, 1));
  table.Heading(out, "Numbers matched");
  table.Row(out, "Sets", tally);
  if (options.at) {
    out << "\nSets matching " << at << " or more, the drawn numbers marked *:\n";
    for (const LotterySet& set : sets) {
      const int shared = SharedNumbers(set.Mask(), draw);
      if (shared >= at) out << MarkedSet(set, draw) << "  " << shared << " matched\n";
    }
  }
  return 0;
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& zelpo) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "check",
      "check one draw against the current list: how many sets matched 2, 3, ... 7 numbers");
  command->add_option("numbers", options->numbers, "the drawn numbers, 1 to the draw size of them")
      ->required()
      ->type_name("N");
  AddListSourceOptions(*command, options->source);
  command
      ->add_option("--at", options->at,
                   "also list the sets matching LEVEL numbers or more, drawn numbers marked")
      ->type_name("LEVEL")
      ->check(WholeNumberFrom(1, 7));
  command->add_flag("--json", options->json, "print the draw, the tally and the sets as JSON");
  return {command,
          [options](std::ostream& out, std::ostream& err) { return RunCheck(*options, out, err); }};
}
