/*
 * Registers the options that describe a game on a subcommand, then turns their text into one
 * ChosenGame, and that into tickets. ChooseGame settles the game first, from --game, else the
 * folder, else the pool and draw size in force, because the prize table and the extras are checked
 * against it. A step that fails tells err and returns an exit status, which ChooseGame passes on
 * at once. ExtrasPlayed and TicketsOf work from the finished choice and do not check it again.
 */
#include "commands/game_options.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <ostream>
#include <system_error>

#include "commands/subcommand_rules.h"
#include "files/text_lines.h"
#include "text/shown_text.h"
#include "wheel/number_list.h"

// CLI11 keeps references to prizes and price and fills them when the command line is parsed, so
// both must outlive the parse. An option that is not given leaves its optional empty.
void AddPrizeOptions(CLI::App& command, std::optional<std::string>& prizes,
                     std::optional<std::string>& price) {
  command
      .add_option("--prizes", prizes,
                  "what each tier pays, as in \"6=jackpot,5+1=1000000,5=1500,4=60,3=10\", or a "
                  "FILE of one TIER=PRIZE a line (# starts a comment); a word stays a symbol")
      ->type_name("TABLE");
  command.add_option("--price", price, "the price of one ticket, as in 2 or 2.50")->type_name("X");
}

void AddGameOptions(CLI::App& command, GameOptions& options) {
  command
      .add_option("--game", options.game,
                  "the game, as players write it: 6/49, 6/59+1 (a bonus number drawn from the "
                  "same pool), 6/45+2, 5/69+1/26 (one number of a second pool of 26), 5/50+2/12")
      ->type_name("GAME");
  AddPrizeOptions(command, options.prizes, options.price);
  command
      .add_option("--extras", options.extras,
                  "the second-pool numbers every set is played with, as in 3,7,11: a ticket for "
                  "each of them (for each two of them where two are drawn)")
      ->type_name("LIST");
}

std::vector<Tier> ChosenGame::Tiers() const { return prizes ? prizes->Tiers() : EveryTier(game); }

bool AsksForGame(const GameOptions& options) {
  return options.game || options.prizes || options.price || options.extras;
}

namespace {

// The prize file's lines joined, or why it cannot be read.
Outcome<std::string> PrizeFileText(const std::string& file) {
  std::error_code error;
  std::ifstream in;
  // A directory is not opened, since on some platforms that succeeds and only the reading fails.
  // The stream then stays closed and the next test reports it. The error code keeps is_directory
  // from throwing.
  if (!std::filesystem::is_directory(file, error)) in.open(file, std::ios::binary);
  if (!in.is_open() || !in) return Failure{PrintableText(file) + " cannot be read"};
  TextLines lines(in);
  std::string text;
  std::string line;
  // A table has a few dozen tiers at most: a long file is not one.
  constexpr int kMostLines = 1000;
  TextLines::Read read = TextLines::Read::kLine;
  // The count is tested before the line is added: a file of exactly 1000 lines passes, and the
  // 1001st is refused.
  for (int count = 0; (read = lines.Next(line)) == TextLines::Read::kLine; ++count) {
    if (count == kMostLines || lines.Cut())
      return Failure{PrintableText(file) + " is not a prize table: it is too long"};
    text += line + "\n";
  }
  if (read == TextLines::Read::kNotText || lines.Failed())
    return Failure{PrintableText(file) + " is not a prize table of text"};
  return text;
}

}  // namespace

namespace {

// The folder's game when it is in force: zlp.dat's pool and draw size are
// still those of the game, and the options do not name others.
Outcome<std::optional<GameFile>> FolderGame(const ListSource& source) {
  Outcome<std::optional<GameFile>> file = ReadGameFile(source.folder);
  if (!file || !*file) return file;
  const Game& game = (*file)->game;
  const Outcome<Lottery> lottery = LoadLottery(source);
  // A lottery that cannot be loaded means no folder game here, not a failure. ChooseGame loads it
  // again when it has nothing else to go by, and reports the reason then.
  if (!lottery || lottery->pool != game.pool || lottery->draw != game.draw)
    return std::optional<GameFile>();
  return file;
}

}  // namespace

int ReadPrizesOption(const std::string& value, const Game& game, std::string_view command,
                     std::ostream& err, std::optional<PrizeTable>& prizes) {
  // A tier and its prize are joined by an equals sign, so a value holding one is the table itself
  // and any other value is a file name.
  const bool inline_ = value.find('=') != std::string::npos;
  Outcome<std::string> text = inline_ ? Outcome<std::string>(value) : PrizeFileText(value);
  if (!text) return WorkFailed(err, command, "--prizes " + text.Reason());
  Outcome<PrizeTable> table = ReadPrizeTable(*text, game);
  if (!table && inline_) return WrongCommandLine(err, command, "--prizes " + table.Reason());
  if (!table) {
    return WorkFailed(err, command, "--prizes " + PrintableText(value) + ": " + table.Reason());
  }
  // Set only once the table is read, so a failure leaves the prizes the caller already had.
  prizes = std::move(*table);
  return 0;
}

int ReadPriceOption(const std::string& value, std::string_view command, std::ostream& err,
                    std::optional<int64_t>& cents) {
  // A value that is no sum empties cents, so a caller goes by the status and not by what cents
  // held before.
  cents = MoneyFrom(value);
  if (cents) return 0;
  return WrongCommandLine(
      err, command,
      "--price " + Quoted(value) + ": give a sum with at most two decimals, as in 2 or 2.50");
}

int ChooseGame(const GameOptions& options, ListSource& source, std::string_view command,
               std::ostream& err, std::optional<ChosenGame>& asked) {
  // This must come before --game writes into source, so that the folder's game is compared with
  // the user's own --pool and --draw.
  const Outcome<std::optional<GameFile>> folderGame = FolderGame(source);
  if (!folderGame) return WorkFailed(err, command, folderGame.Reason());
  if (!AsksForGame(options) && !*folderGame) return 0;
  // From here on asked is filled even when a later step fails: it counts only with status 0.
  ChosenGame& chosen = asked.emplace();
  if (options.game) {
    const Outcome<Game> game = ParseGame(*options.game);
    if (!game) return WrongCommandLine(err, command, "--game " + game.Reason());
    chosen.game = *game;
    // Either option is checked on its own: with --game 6/49, --pool 49 without --draw passes and
    // --pool 45 is refused.
    if ((source.pool && *source.pool != game->pool) ||
        (source.draw && *source.draw != game->draw)) {
      return WrongCommandLine(err, command,
                              "--game " + GameName(*game) + " and --pool or --draw disagree");
    }
    source.pool = game->pool;
    source.draw = game->draw;
  } else if (*folderGame) {
    chosen.game = (*folderGame)->game;
  } else {
    const Outcome<Lottery> lottery = LoadLottery(source);
    if (!lottery) return WorkFailed(err, command, lottery.Reason());
    // A pool and a draw size alone tell of no bonus or second pool, so --extras without a game is
    // refused further down.
    chosen.game = Game{lottery->draw, lottery->pool, GameExtras::kNone, 0, 0};
  }
  // The folder's prizes and price belong to its game.
  if (*folderGame && (*folderGame)->game == chosen.game) {
    // This also holds when --game names the folder's game again. The options below replace one
    // value at a time, so --price alone keeps the folder's prizes.
    chosen.prizes = (*folderGame)->prizes;
    chosen.priceCents = (*folderGame)->priceCents;
  }
  const Game& game = chosen.game;
  if (options.prizes) {
    if (const int failed = ReadPrizesOption(*options.prizes, game, command, err, chosen.prizes))
      return failed;
  }
  if (options.price) {
    if (const int failed = ReadPriceOption(*options.price, command, err, chosen.priceCents))
      return failed;
  }
  if (options.extras) {
    if (game.extras != GameExtras::kSecondPool) {
      return WrongCommandLine(err, command,
                              "--extras " + Quoted(*options.extras) + ": the game " +
                                  GameName(game) + " has no second pool");
    }
    const Outcome<std::vector<int>> extras = ReadNumberList(
        *options.extras, NumberListRules::Within(game.secondPool).WithRanges().PartedBy(" ,"));
    if (!extras) {
      return WrongCommandLine(err, command,
                              "--extras " + Quoted(*options.extras) + ": " + extras.Reason());
    }
    // With one extra and two drawn, the pairing in ExtrasPlayed would find no pick, and there
    // would be no tickets at all.
    if (static_cast<int>(extras->size()) < game.extraDrawn) {
      return WrongCommandLine(err, command,
                              "--extras " + Quoted(*options.extras) + ": a ticket of " +
                                  GameName(game) + " holds " + std::to_string(game.extraDrawn) +
                                  " numbers of the second pool");
    }
    chosen.extras = *extras;
  } else if (game.extras == GameExtras::kSecondPool) {
    // A folder game with a second pool ends here too when no game option is given.
    return WrongCommandLine(err, command,
                            "the game " + GameName(game) +
                                " needs --extras: the list's sets hold no numbers of its second "
                                "pool");
  }
  return 0;
}

// Extras 3, 7 and 11 give three picks of one number when one is drawn, and 3+7, 3+11 and 7+11 when
// two are. A drawn number other than 1 is handled as pairs.
std::vector<NumberMask> ExtrasPlayed(const ChosenGame& chosen) {
  std::vector<NumberMask> picks;
  if (chosen.game.extras == GameExtras::kSecondPool) {
    const std::vector<int>& extras = chosen.extras;
    for (std::size_t i = 0; i < extras.size(); ++i) {
      NumberMask one;
      one.Add(extras[i]);
      if (chosen.game.extraDrawn == 1) {
        picks.push_back(one);
        continue;
      }
      for (std::size_t k = i + 1; k < extras.size(); ++k) {
        NumberMask two = one;
        two.Add(extras[k]);
        picks.push_back(two);
      }
    }
  } else {
    // One empty pick and not none: TicketsOf makes a ticket for each pick, so an empty list would
    // drop every set.
    picks.push_back(NumberMask{});
  }
  return picks;
}

std::vector<Ticket> TicketsOf(const std::vector<LotterySet>& sets, const ChosenGame& chosen) {
  const std::vector<NumberMask> picks = ExtrasPlayed(chosen);
  std::vector<Ticket> tickets;
  tickets.reserve(sets.size() * picks.size());
  // The tickets of a set stand together, in the order of the picks: with three picks, ticket 7
  // counted from 0 is set 2 with pick 1.
  for (const LotterySet& set : sets) {
    for (const NumberMask& pick : picks) tickets.push_back({set, pick});
  }
  return tickets;
}
