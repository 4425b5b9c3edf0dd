// zelpo check: one draw against the current list, read set by set: how
// many sets matched each level, and the sets at or above a level with the
// drawn numbers marked. In a game with tiers, also the tier and prize of
// each ticket paid, and what the list won.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

#include "commands/command_line.h"
#include "commands/game_options.h"
#include "commands/json_writer.h"
#include "commands/list_source.h"
#include "commands/report_text.h"
#include "commands/subcommand_rules.h"
#include "commands/tally_text.h"
#include "text/shown_text.h"
#include "text/text_forms.h"
#include "wheel/number_list.h"
#include "wheel/prize_table.h"

namespace {

struct CheckOptions {
  ListSource source;
  std::vector<std::string> numbers;
  std::optional<int> at;
  bool json = false;
  GameOptions game;
  std::optional<std::string> bonus;  // --bonus N[,N]
  std::optional<std::string> extra;  // --extra N[,N]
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

// A set with each drawn number followed by "*", and each bonus number by "+".
std::string MarkedSet(const LotterySet& set, NumberMask draw, NumberMask bonus = {}) {
  std::string text;
  char field[8];
  for (const uint8_t n : set.View()) {
    std::snprintf(field, sizeof field, "%3d%c", n, draw.Has(n) ? '*' : (bonus.Has(n) ? '+' : ' '));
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

// What is drawn after the main numbers, from --bonus or --extra: as many
// numbers as the game draws, bonus numbers from the main pool and none of
// them a main number drawn, second-pool numbers within the second pool. 0,
// or 2 after telling err what is wrong.
int ReadLaterDraw(const CheckOptions& options, const Game& game, const std::vector<int>& drawn,
                  std::ostream& err, std::vector<int>& later) {
  const std::string name = GameName(game);
  if (options.bonus && game.extras != GameExtras::kBonus) {
    return WrongCommandLine(
        err, "check",
        "--bonus " + Quoted(*options.bonus) + ": the game " + name + " draws no bonus numbers");
  }
  if (options.extra && game.extras != GameExtras::kSecondPool) {
    return WrongCommandLine(
        err, "check",
        "--extra " + Quoted(*options.extra) + ": the game " + name + " has no second pool");
  }
  if (game.extras == GameExtras::kNone) return 0;
  const bool bonus = game.extras == GameExtras::kBonus;
  const std::string option = bonus ? "--bonus" : "--extra";
  const std::string kind = bonus ? "bonus number" : "second-pool number";
  const std::string what = Plural(static_cast<uint64_t>(game.extraDrawn), kind, kind + "s");
  const std::optional<std::string>& given = bonus ? options.bonus : options.extra;
  if (!given) {
    return WrongCommandLine(err, "check",
                            "the game " + name + " needs " + option + ": the " +
                                (game.extraDrawn == 1 ? kind : what) + " drawn");
  }
  const std::string quoted = option + " " + Quoted(*given);
  const Outcome<std::vector<int>> read = ReadNumberList(
      *given, NumberListRules::Within(bonus ? game.pool : game.secondPool).PartedBy(" ,"));
  if (!read) return WrongCommandLine(err, "check", quoted + ": " + read.Reason());
  if (static_cast<int>(read->size()) != game.extraDrawn)
    return WrongCommandLine(err, "check", quoted + ": the game " + name + " draws " + what);
  for (const int n : *read) {
    if (bonus && std::find(drawn.begin(), drawn.end(), n) != drawn.end()) {
      return WrongCommandLine(err, "check",
                              quoted + ": " + std::to_string(n) + " is a main number drawn");
    }
  }
  later = *read;
  return 0;
}

// The tiers of the game and what the list's tickets were paid in one draw.
struct TierTally {
  std::vector<Tier> tiers;     // best first
  TierAward award;             // [main][extra], an index into tiers or -1
  std::vector<uint64_t> paid;  // by tier, the tickets paid it
  uint64_t tickets = 0;
};

// "1 x jackpot + 1,050": each symbol won and how often, then the money.
std::string WonText(const std::map<std::string, uint64_t>& symbols, int64_t cents) {
  std::string text;
  for (const auto& [symbol, count] : symbols) text += GroupedCount(count) + " x " + symbol + " + ";
  if (cents == 0 && !text.empty()) return text.substr(0, text.size() - 3);
  return text + MoneyText(cents);
}

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  ListSource source = options.source;
  std::optional<ChosenGame> chosen;
  if (const int failed = ChooseGame(options.game, source, "check", err, chosen)) return failed;
  // A game of d numbers of P with no prizes and no price is checked as it
  // always was.
  if (chosen && chosen->game.extras == GameExtras::kNone && !chosen->prizes && !chosen->priceCents)
    chosen.reset();
  const Outcome<Lottery> lottery = LoadLottery(source);
  if (!lottery) return WorkFailed(err, "check", lottery.Reason());
  const Outcome<std::vector<int>> typed = ReadDrawnNumbers(options.numbers, *lottery);
  if (!typed) return WorkFailed(err, "check", typed.Reason());
  const std::vector<int>& numbers = *typed;
  std::vector<int> later;
  const Game game =
      chosen ? chosen->game : Game{lottery->draw, lottery->pool, GameExtras::kNone, 0, 0};
  if (const int failed = ReadLaterDraw(options, game, numbers, err, later)) return failed;
  Outcome<ListStream> list = ListStream::Open(source);
  if (!list) return WorkFailed(err, "check", list.Reason());
  NumberMask draw;
  std::array<bool, 256> drawn{};
  for (const int n : numbers) {
    draw.Add(n);
    drawn[static_cast<std::size_t>(n)] = true;
  }
  NumberMask bonus, extrasDrawn;
  for (const int n : later) (game.extras == GameExtras::kBonus ? bonus : extrasDrawn).Add(n);
  const std::vector<NumberMask> picks =
      chosen ? ExtrasPlayed(*chosen) : std::vector<NumberMask>{NumberMask{}};
  TierTally tiers;
  if (chosen) {
    tiers.tiers = chosen->Tiers();
    tiers.award = AwardOfTiers(game, tiers.tiers);
    tiers.paid.assign(tiers.tiers.size(), 0);
  }
  // The tier a ticket of the set is paid, as an index into tiers.tiers, or
  // -1: its main numbers drawn, and its bonus numbers or its own second-pool
  // numbers drawn.
  const auto paidTier = [&](const LotterySet& set, int shared, NumberMask pick) {
    int extra = (pick & extrasDrawn).Count();
    for (const uint8_t n : set.View()) extra += bonus.Has(n);
    return tiers.award[static_cast<std::size_t>(shared)][static_cast<std::size_t>(extra)];
  };
  // The list is read once for the tally and, when sets are to be listed,
  // once more for them, so that memory stays the same whatever its length.
  MatchTally tally{};
  const Outcome<std::size_t> setCount = list->ReadEachSet([&](const LotterySet& set, int) {
    const int shared = DrawnIn(set, drawn);
    ++tally[static_cast<std::size_t>(shared)];
    if (!chosen) return;
    for (const NumberMask& pick : picks) {
      ++tiers.tickets;
      const int paid = paidTier(set, shared, pick);
      if (paid >= 0) ++tiers.paid[static_cast<std::size_t>(paid)];
    }
  });
  if (!setCount) return WorkFailed(err, "check", setCount.Reason());
  // What the paid tickets won: the money of every tier added up, and how
  // often each symbol was won.
  int64_t wonCents = 0;
  std::map<std::string, uint64_t> wonSymbols;
  uint64_t ticketsPaid = 0;
  for (std::size_t i = 0; i < tiers.paid.size(); ++i) {
    ticketsPaid += tiers.paid[i];
    if (!chosen->prizes || tiers.paid[i] == 0) continue;
    const Prize& prize = chosen->prizes->prizes[i];
    if (!prize.symbol.empty()) {
      wonSymbols[prize.symbol] += tiers.paid[i];
      continue;
    }
    int64_t tierCents = 0;
    if (__builtin_mul_overflow(prize.cents, static_cast<int64_t>(tiers.paid[i]), &tierCents) ||
        __builtin_add_overflow(wonCents, tierCents, &wonCents)) {
      return WorkFailed(err, "check", "the prizes won add up to more than can be counted");
    }
  }
  int64_t costCents = 0;
  if (chosen && chosen->priceCents &&
      __builtin_mul_overflow(*chosen->priceCents, static_cast<int64_t>(tiers.tickets), &costCents))
    return WorkFailed(err, "check", "the cost of the tickets is more than can be counted");
  const int at = options.at.value_or(8);
  // The list read again; an error when it does not read as it did the
  // first time.
  auto readAgain = [&](const std::function<void(const LotterySet&, int shared)>& each) {
    const Outcome<std::size_t> again =
        list->ReadEachSet([&](const LotterySet& set, int) { each(set, DrawnIn(set, drawn)); });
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
  // The sets at or above the level.
  auto eachSetAtLevel = [&](const std::function<void(const LotterySet&, int shared)>& show) {
    return readAgain([&](const LotterySet& set, int shared) {
      if (shared >= at) show(set, shared);
    });
  };
  // Every ticket paid a tier: its set, its own second-pool numbers, and the
  // tier's index.
  auto eachTicketPaid =
      [&](const std::function<void(const LotterySet&, NumberMask pick, std::size_t tier)>& show) {
        return readAgain([&](const LotterySet& set, int shared) {
          for (const NumberMask& pick : picks) {
            const int paid = paidTier(set, shared, pick);
            if (paid >= 0) show(set, pick, static_cast<std::size_t>(paid));
          }
        });
      };
  const auto prizeOf = [&](std::size_t tier) -> const Prize& {
    return chosen->prizes->prizes[tier];
  };
  const auto pickNumbers = [&](NumberMask pick) {
    std::vector<int> extras;
    for (const int n : chosen->extras) {
      if (pick.Has(n)) extras.push_back(n);
    }
    return extras;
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
    if (chosen) {
      const auto prizeJson = [&](std::size_t tier) {
        const Prize& prize = prizeOf(tier);
        json.Key("prize");
        if (prize.symbol.empty()) {
          json.Number(PlainMoney(prize.cents));
        } else {
          json.Value(prize.symbol);
        }
      };
      json.Key("game").BeginObject().Key("name").Value(GameName(game));
      if (game.extras == GameExtras::kBonus) json.Key("bonus").Array(later);
      if (game.extras == GameExtras::kSecondPool)
        json.Key("extra").Array(later).Key("extras").Array(chosen->extras);
      json.Key("tickets").Value(tiers.tickets).Key("tiers").BeginArray();
      for (std::size_t i = 0; i < tiers.tiers.size(); ++i) {
        json.BeginObject().Key("tier").Value(TierName(tiers.tiers[i]));
        if (chosen->prizes) prizeJson(i);
        json.Key("tickets").Value(tiers.paid[i]).EndObject();
      }
      json.EndArray().Key("paid").BeginArray();
      const bool listed =
          eachTicketPaid([&](const LotterySet& set, NumberMask pick, std::size_t tier) {
            std::vector<int> all;
            for (const uint8_t n : set.View()) all.push_back(n);
            json.BeginObject().Key("numbers").Array(all);
            if (game.extras == GameExtras::kSecondPool) json.Key("extras").Array(pickNumbers(pick));
            json.Key("tier").Value(TierName(tiers.tiers[tier]));
            if (chosen->prizes) prizeJson(tier);
            json.EndObject();
          });
      if (!listed) return kExitWorkFailed;
      json.EndArray().Key("tickets_paid").Value(ticketsPaid);
      if (chosen->prizes) {
        json.Key("won").BeginObject().Key("money").Number(PlainMoney(wonCents));
        json.Key("symbols").BeginObject();
        for (const auto& [symbol, count] : wonSymbols) json.Key(symbol).Value(count);
        json.EndObject().EndObject();
      }
      if (chosen->priceCents) json.Key("cost").Number(PlainMoney(costCents));
      json.EndObject();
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
  if (!chosen) return 0;
  const bool secondPool = game.extras == GameExtras::kSecondPool;
  std::string title = "The game " + GameName(game);
  if (game.extras == GameExtras::kBonus)
    title += game.extraDrawn == 1 ? ", the bonus number " : ", the bonus numbers ";
  if (secondPool) title += game.extraDrawn == 1 ? ", the extra " : ", the extras ";
  if (!later.empty()) title += NumbersText(later) + " drawn";
  if (secondPool) title += ", every set played with " + NumbersText(chosen->extras);
  out << "\n" << WrapAtWords(title + ":") << "\n";
  std::vector<std::vector<std::string>> rows = {{"Tier"}};
  if (chosen->prizes) rows[0].push_back("Prize");
  rows[0].push_back("Tickets paid");
  for (std::size_t i = 0; i < tiers.tiers.size(); ++i) {
    rows.push_back({TierName(tiers.tiers[i])});
    if (chosen->prizes) rows.back().push_back(PrizeText(prizeOf(i)));
    rows.back().push_back(GroupedCount(tiers.paid[i]));
  }
  out << FittedTable(rows, std::vector<std::size_t>(rows[0].size() - 1, 1));
  out << "\n  Tickets paid:  " << GroupedCount(ticketsPaid) << " of "
      << Plural(tiers.tickets, "ticket", "tickets") << "\n";
  if (chosen->prizes) out << "  Won:           " << WonText(wonSymbols, wonCents) << "\n";
  if (chosen->priceCents) {
    out << "  Cost:          " << Plural(tiers.tickets, "ticket", "tickets") << " at "
        << MoneyText(*chosen->priceCents) << " = " << MoneyText(costCents) << "\n";
  }
  if (ticketsPaid == 0) return 0;
  out << "\nThe tickets paid, the drawn numbers marked *"
      << (game.extras == GameExtras::kBonus ? " and the bonus +" : "") << ":\n";
  const bool listed = eachTicketPaid([&](const LotterySet& set, NumberMask pick, std::size_t tier) {
    std::string line = MarkedSet(set, draw, bonus);
    if (secondPool) {
      line += "  +";
      char field[8];
      for (const int n : pickNumbers(pick)) {
        std::snprintf(field, sizeof field, "%3d%c", n, extrasDrawn.Has(n) ? '*' : ' ');
        line += field;
      }
    }
    // The prizes line up after the widest tier, "5+1".
    const std::string tierName = TierName(tiers.tiers[tier]);
    line +=
        "  " + (chosen->prizes ? PadTo(tierName, 3) + "  " + PrizeText(prizeOf(tier)) : tierName);
    out << line << "\n";
  });
  return listed ? 0 : kExitWorkFailed;
}

}  // namespace

Subcommand AddCheckCommand(CLI::App& zelpo) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "check",
      "check one draw against the current list: how many sets matched 2, 3, ... 7 numbers; in a "
      "game with tiers, also each ticket paid, its tier and prize, and the total won");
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
  command
      ->add_option("--bonus", options->bonus,
                   "the bonus numbers drawn after the main numbers, as many as the game draws, "
                   "none of them a main number drawn")
      ->type_name("N[,N]");
  command
      ->add_option("--extra", options->extra,
                   "the second-pool numbers drawn, as many as the game draws")
      ->type_name("N[,N]");
  AddGameOptions(*command, options->game);
  command->add_flag("--json", options->json,
                    "print the draw, the tally and the sets as JSON (and game, with a game)");
  return {command,
          [options](std::ostream& out, std::ostream& err) { return RunCheck(*options, out, err); }};
}
