// The report of a list as a user reads it, and as one JSON object.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/game_options.h"
#include "commands/list_source.h"
#include "text/text_forms.h"
#include "wheel/guarantee_holes.h"
#include "wheel/list_odds.h"

// The holes of one guarantee "t if m", as asked with --holes T:M.
struct HolesOfGuarantee {
  int t = 0;
  int m = 0;
  GuaranteeHoles holes;
  // A made list's share of the draws ("97.5") and the holes it allows.
  std::string share{};
  uint64_t allowed = 0;
};

// The list's tickets in a game with tiers: how often each tier is paid,
// beside as many random tickets, and with prizes what the tickets are worth.
struct GameReport {
  ChosenGame chosen;
  std::vector<Tier> tiers;
  uint64_t tickets = 0;
  TierOdds odds;
  std::vector<double> randomChance;  // by tier: some random ticket is paid it
  double randomAny = 0;
};

struct ListReport {
  std::string listName;  // as the user named it, or DRW-SIX.DAT
  CurrentList list;
  ListOdds odds;
  std::vector<double> expected;       // by t, exactly t
  std::vector<double> randomAtLeast;  // by t, t or more
  std::optional<HolesOfGuarantee> holes;
  std::optional<GameReport> game;  // with --game, --prizes, --price or --extras
  // The guarantees the list's first line says it was made for, each with its
  // holes over the hot numbers of its second line (none listed).
  std::vector<HolesOfGuarantee> madeFor;
};

// The rows as one table within 80 columns: three blanks apart, else two;
// when even that is too wide, the columns after the first go into tables
// one below the other, each led by the first column again. `groups` counts
// the columns after the first that stay together (a chance and its share).
// The first column is left-aligned, the others right-aligned.
std::string FittedTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<std::size_t>& groups);

std::string ReportText(const ListReport& report);
void WriteReportJson(const ListReport& report, std::ostream& out);

// The figures of the report, made once for the text and for the page.
// "20 sets of 6 numbers", or the sets of each size.
std::string SetsInWords(const ListReport& report);

// One level t of the chances in one draw: the list's, as many random
// tickets', and the sets expected to match exactly t.
struct ChanceFigures {
  int t = 0;
  std::string level;   // "3+", or "6" for the whole draw
  uint64_t draws = 0;  // the draws in which some set matches t or more
  double ours = 0;     // their share of every draw
  double random = 0;
  std::string oneIn, percent, randomOneIn, randomPercent, expected;
};
std::vector<ChanceFigures> ChanceRows(const ListReport& report);  // t = 2 to the draw size

// One row j of the guarantee: the draws with j of the list's numbers, the
// best match sure in all of them, and for t = 2 to the draw size the draws
// whose best set matches t or more and their share.
struct GuaranteeFigures {
  int j = 0;
  uint64_t draws = 0;
  std::string drawsText, sureOf;
  std::vector<uint64_t> atLeast;  // [t - 2]
  std::vector<std::string> shares;
};
std::vector<GuaranteeFigures> GuaranteeRows(const ListReport& report);  // j = 0 to the draw size

// The guarantee asked with --holes, quoted: "3 if 6".
std::string GuaranteeName(const HolesOfGuarantee& asked);
// Whether it holds, and how many holes, in a sentence or two.
std::string HolesVerdict(const ListReport& report);

// The game, its tiers and, with prizes, the return, in words.
std::string GameText(const GameReport& game);

// The game's figures, made once for the text and for the page. What is
// drawn and the tickets played: {"Drawn", ...}, {"Tickets", ...}.
std::vector<std::pair<std::string, std::string>> GameLines(const GameReport& game);

// One tier in one draw: the draws in which some ticket is paid it and their
// share, the same chance for as many random tickets, and the tickets
// expected to be paid it.
struct TierFigures {
  std::string tier;   // "5+1", or "Any prize" ("Any tier" without prizes)
  std::string prize;  // with prizes, "1,000" or "jackpot"; empty for the last row
  WideCount draws = 0;
  double ours = 0;
  double random = 0;
  std::string oneIn, randomOneIn, expected;
};
std::vector<TierFigures> TierRows(const GameReport& game);  // every tier, then any

// With prizes, what the tickets are worth in one draw: the expected return,
// then with a price the cost and the return as a share of it.
std::vector<std::pair<std::string, std::string>> WorthRows(const GameReport& game);
// That the expected return is an average that forecasts nothing.
std::string WorthNote(const GameReport& game);
// The expected return per draw: "0.0000231 x jackpot + 3.42".
std::string ExpectedReturnText(const GameReport& game);

// Shares and chances as the report prints them; exposed for their tests.
std::string OneIn(double chance);                    // "1 in 2,796,763", "never"
std::string Percent(uint64_t part, uint64_t whole);  // exact: "100%" only when all
std::string Percent(double share);
std::string Decimal(double value);  // three significant digits, no exponent
