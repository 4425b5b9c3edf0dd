// zelpo check: one draw against the current list, read set by set: how
// many sets matched each level, and the sets at or above a level with the
// drawn numbers marked.
#include <CLI/CLI.hpp>
#include <array>
#include <functional>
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
#include "wheel/number_list.h"

namespace {

struct CheckOptions {
  ListSource source;
  std::vector<std::string> numbers;
  std::optional<int> at;
  bool json = false;
};

// The drawn numbers as typed: 1 to drawSize different whole numbers within
// 1..pool, parted by blanks or commas ("5,11,23"), compared by value ("07" is 7).
Outcome<std::vector<int>> ReadDrawnNumbers(const std::vector<std::string>& words,
                                           const Lottery& lottery) {
  NumberListReader reader(NumberListRules::Within(lottery.pool)
                              .AtMost(static_cast<std::size_t>(lottery.draw),
                                      "a draw has " + std::to_string(lottery.draw))
                              .PartedBy(kTypedSeparators));
  for (const std::string& word : words) {
    if (Completion read = reader.Read(word); !read) return Failure{read.Reason()};
  }
  if (Completion some = reader.NotEmpty(); !some) return Failure{some.Reason()};
  return reader.Numbers();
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

// How many of the set's numbers are drawn: a look-up per number.
int DrawnIn(const LotterySet& set, const std::array<bool, 256>& drawn) {
  int shared = 0;
  for (const uint8_t n : set.View()) shared += drawn[n];
  return shared;
}

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  const Outcome<Lottery> lottery = LoadLottery(options.source);
  if (!lottery) return WorkFailed(err, "check", lottery.Reason());
  const Outcome<std::vector<int>> typed = ReadDrawnNumbers(options.numbers, *lottery);
  if (!typed) return WorkFailed(err, "check", typed.Reason());
  const std::vector<int>& numbers = *typed;
  Outcome<ListStream> list = ListStream::Open(options.source);
  if (!list) return WorkFailed(err, "check", list.Reason());
  NumberMask draw;
  std::array<bool, 256> drawn{};
  for (const int n : numbers) {
    draw.Add(n);
    drawn[static_cast<std::size_t>(n)] = true;
  }
  // The list is read once for the tally and, when sets are to be listed,
  // once more for them, so that memory stays the same whatever its length.
  MatchTally tally{};
  const Outcome<std::size_t> setCount = list->ReadEachSet(
      [&](const LotterySet& set, int) { ++tally[static_cast<std::size_t>(DrawnIn(set, drawn))]; });
  if (!setCount) return WorkFailed(err, "check", setCount.Reason());
  const int at = options.at.value_or(8);
  // The second reading of the sets at or above the level; an error when the
  // list does not read as it did the first time.
  auto eachSetAtLevel = [&](const std::function<void(const LotterySet&, int shared)>& show) {
    const Outcome<std::size_t> again = list->ReadEachSet([&](const LotterySet& set, int) {
      const int shared = DrawnIn(set, drawn);
      if (shared >= at) show(set, shared);
    });
    if (!again) {
      WorkFailed(err, "check", again.Reason());
      return false;
    }
    if (*again != *setCount) {
      WorkFailed(err, "check", list->File().string() + " changed while it was read");
      return false;
    }
    return true;
  };

  if (options.json) {
    JsonWriter json(out);
    json.BeginObject().Key("draw").Array(numbers).Key("tally");
    WriteTallyJson(json, tally);
    if (options.at) {
      json.Key("sets").BeginArray();
      const bool listed = eachSetAtLevel([&](const LotterySet& set, int) {
        std::vector<int> all, matched;
        for (const uint8_t n : set.View()) {
          all.push_back(n);
          if (draw.Has(n)) matched.push_back(n);
        }
        json.BeginObject().Key("numbers").Array(all).Key("matched").Array(matched).EndObject();
      });
      if (!listed) return kExitWorkFailed;
      json.EndArray();
    }
    json.EndObject();
    return 0;
  }

  out << WrapAtWords("Draw " + NumbersText(numbers) + " against " +
                     Plural(*setCount, "set", "sets") + " of " +
                     EscapedText(list->File().filename().string()))
      << "\n\n";
  const TallyTable table(15, std::span(&tally, 1));
  table.Heading(out, "Numbers matched");
  table.Row(out, "Sets", tally);
  if (options.at) {
    out << "\nSets matching " << at << " or more, the drawn numbers marked *:\n";
    const bool listed = eachSetAtLevel([&](const LotterySet& set, int shared) {
      out << MarkedSet(set, draw) << "  " << shared << " matched\n";
    });
    if (!listed) return kExitWorkFailed;
  }
  return 0;
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& zelpo) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "check",
      "check one draw against the current list: how many sets matched 2, 3, ... 7 numbers");
  command
      ->add_option("numbers", options->numbers,
                   "the drawn numbers, 1 to the draw size of them, parted by blanks or commas")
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
