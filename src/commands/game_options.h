// The game a subcommand works on, as the options name it: --game, the prize
// table, the price of a ticket, and the second-pool numbers every set is
// played with.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "commands/list_source.h"
#include "files/game_file.h"
#include "wheel/game.h"
#include "wheel/lottery_set.h"
#include "wheel/prize_table.h"
#include "wheel/tier_odds.h"

namespace CLI {
class App;
}

struct GameOptions {
  std::optional<std::string> game;    // --game 5/69+1/26
  std::optional<std::string> prizes;  // --prizes TABLE or FILE
  std::optional<std::string> price;   // --price X
  std::optional<std::string> extras;  // --extras LIST
};

// Adds --prizes and --price to a subcommand.
void AddPrizeOptions(CLI::App& command, std::optional<std::string>& prizes,
                     std::optional<std::string>& price);
// Adds --game, --prizes, --price and --extras to a subcommand.
void AddGameOptions(CLI::App& command, GameOptions& options);

// The game as chosen, once every option is read.
struct ChosenGame {
  Game game;
  std::optional<PrizeTable> prizes;
  std::optional<int64_t> priceCents;
  std::vector<int> extras;  // every set is played with each way to pick the drawn number of them
  // The tiers to show: the prize table's, or every tier of the game.
  std::vector<Tier> Tiers() const;
};

// Whether any of the game's options is given: the subcommand then reports
// by tier.
bool AsksForGame(const GameOptions& options);

// Reads the options, and puts the game's pool and draw size into `source`
// unless --pool and --draw give them already (which must then agree).
// Without --game, the folder's game (zelpo game) when it has one that
// zlp.dat still agrees with and --pool and --draw do not say otherwise; its
// prizes and price go with it, unless the options name others. `chosen` is
// left empty when no option asks for a game and the folder has none. 0, or
// the exit status after telling err what is wrong: 2 for a value of the
// command line, 1 for a file that cannot be read or holds a wrong line.
int ChooseGame(const GameOptions& options, ListSource& source, std::string_view command,
               std::ostream& err, std::optional<ChosenGame>& chosen);

// --prizes, a table or a file of one, for the game; --price. 0, or the exit
// status after telling err what is wrong.
int ReadPrizesOption(const std::string& value, const Game& game, std::string_view command,
                     std::ostream& err, std::optional<PrizeTable>& prizes);
int ReadPriceOption(const std::string& value, std::string_view command, std::ostream& err,
                    std::optional<int64_t>& cents);

// The second-pool numbers a set is played with, a pick for each of its
// tickets: each extra alone, or each two where two are drawn; one empty pick
// in a game without a second pool.
std::vector<NumberMask> ExtrasPlayed(const ChosenGame& chosen);
// The tickets the sets stand for: each set as it is in a game without a
// second pool, else each set with every pick of the game's drawn number of
// the extras.
std::vector<Ticket> TicketsOf(const std::vector<LotterySet>& sets, const ChosenGame& chosen);
