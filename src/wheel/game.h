// The game a player plays: d numbers drawn from 1..P, and maybe one or two
// bonus numbers drawn from the same pool after them, or a second pool from
// which the player picks one or two numbers of their own and as many are
// drawn. Written as players write it: 6/49, 6/59+1, 5/69+1/26.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wheel/outcome.h"

// Counts of draws and tickets of a game: C(80, 7) x C(99, 2) and what a list
// adds up over them pass 64 bits.
__extension__ typedef unsigned __int128 WideCount;

// The digits of a count, as "1540000000000000000000".
std::string WideDigits(WideCount count);

enum class GameExtras { kNone, kBonus, kSecondPool };

struct Game {
  int draw = 6;
  int pool = 49;
  GameExtras extras = GameExtras::kNone;
  int extraDrawn = 0;  // the bonus numbers drawn, or the second-pool numbers picked and drawn
  int secondPool = 0;  // Q, for a second pool only

  friend bool operator==(const Game&, const Game&) = default;
};

// The forms a game is written in, for a message that refuses one.
inline constexpr const char* kGameForms =
    "d/P (6/49), d/P+B with one or two bonus numbers from the same pool (6/59+1, 6/45+2), or "
    "d/P+E/Q with one or two numbers of a second pool of 2 to 99 (5/69+1/26, 5/50+2/12); d from "
    "5 to 7, P from 30 to 80";

// The game a text names; the failure quotes the text and gives the forms.
Outcome<Game> ParseGame(std::string_view text);
// "6/49", "6/59+1", "5/69+1/26".
std::string GameName(const Game& game);
// "6 numbers drawn from 1 to 59, then 1 bonus number from the other 53".
std::string GameInWords(const Game& game);

// What a ticket matched: `main` main numbers and `extra` bonus numbers among
// its own numbers, or `extra` of its second-pool numbers drawn. Tiers order
// by main numbers first, then extras.
struct Tier {
  int main = 0;
  int extra = 0;
  friend auto operator<=>(const Tier&, const Tier&) = default;
};

// "5+1", or "4" when no extra is matched.
std::string TierName(Tier tier);
// Whether some ticket can match exactly this tier in some draw.
bool GameHasTier(const Game& game, Tier tier);
// Every tier the game has but the one of nothing matched, the best first.
std::vector<Tier> EveryTier(const Game& game);

// Every draw: the main draw and whatever is drawn after it.
WideCount GameDraws(const Game& game);
// The draws in which one ticket matches exactly `tier`.
WideCount TicketDrawsOf(const Game& game, Tier tier);
// Every different ticket: a set of main numbers, and in a second-pool game
// its own second-pool numbers.
WideCount GameTickets(const Game& game);
// The tickets that match exactly `tier` in one fixed draw.
WideCount TicketsMatching(const Game& game, Tier tier);

// The tier a ticket matching exactly (main, extra) is paid, as an index into
// `paid` (best first): the best tier of `paid` it reaches with as many main
// numbers and extras or fewer, as a ticket of 4 numbers and the bonus is paid
// the prize of 4 where no tier "4+1" is paid; -1 for none.
// award[main][extra], for every main from 0 to the draw size and every extra
// the game can match.
using TierAward = std::vector<std::vector<int>>;
TierAward AwardOfTiers(const Game& game, const std::vector<Tier>& paid);
