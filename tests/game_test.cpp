#include "wheel/game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "every_draw.h"
#include "wheel/prize_table.h"
#include "wheel/tier_odds.h"

namespace {

Game GameOf(const std::string& text) {
  const Outcome<Game> game = ParseGame(text);
  EXPECT_TRUE(game) << text << ": " << game.Reason();
  return game ? *game : Game{};
}

TEST(Game, EveryShapeReadsAndIsWrittenBackAsGiven) {
  struct Case {
    std::string text;
    Game game;
  };
  const std::vector<Case> cases = {
      {"6/49", {6, 49, GameExtras::kNone, 0, 0}},
      {"6/59+1", {6, 59, GameExtras::kBonus, 1, 0}},
      {"6/45+2", {6, 45, GameExtras::kBonus, 2, 0}},
      {"5/69+1/26", {5, 69, GameExtras::kSecondPool, 1, 26}},
      {"5/50+2/12", {5, 50, GameExtras::kSecondPool, 2, 12}},
      {"7/80+2/2", {7, 80, GameExtras::kSecondPool, 2, 2}},
      {"5/30+1/99", {5, 30, GameExtras::kSecondPool, 1, 99}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameOf(c.text), c.game) << c.text;
    EXPECT_EQ(GameName(c.game), c.text);
  }
}

TEST(Game, AGameOutsideTheFormsIsRefusedQuotedWithTheForms) {
  for (const std::string text :
       {"", "49", "6/", "/49", "4/49", "8/49", "6/29", "6/81", "6/49+", "6/49+3", "6/49+0",
        "5/69+1/1", "5/69+1/100", "5/69+1/26/3", "6 /49", "6/49+1/", "-6/49", "6/49x"}) {
    const Outcome<Game> game = ParseGame(text);
    ASSERT_FALSE(game) << text;
    EXPECT_NE(game.Reason().find("\"" + text + "\""), std::string::npos) << game.Reason();
    EXPECT_NE(game.Reason().find("5/69+1/26"), std::string::npos) << game.Reason();
  }
}

TEST(Game, TiersAreThoseSomeTicketCanMatch) {
  EXPECT_TRUE(GameHasTier(GameOf("6/59+1"), {5, 1}));
  EXPECT_FALSE(GameHasTier(GameOf("6/59+1"), {6, 1}));  // no number is left for the bonus
  EXPECT_FALSE(GameHasTier(GameOf("6/49"), {5, 1}));
  EXPECT_TRUE(GameHasTier(GameOf("5/50+2/12"), {5, 2}));
  EXPECT_FALSE(GameHasTier(GameOf("5/69+1/26"), {5, 2}));
  EXPECT_FALSE(GameHasTier(GameOf("5/69+1/26"), {6, 0}));
  EXPECT_EQ(EveryTier(GameOf("6/49")).size(), 6u);
  EXPECT_EQ(EveryTier(GameOf("5/69+1/26")).size(), 11u);
  EXPECT_EQ(EveryTier(GameOf("6/45+2")).front(), (Tier{6, 0}));
  // Each draw gives every ticket one exact tier.
  for (const char* text : {"6/49", "6/45+2", "5/50+2/12", "7/80+2/99"}) {
    const Game game = GameOf(text);
    WideCount draws = TicketDrawsOf(game, {0, 0});
    WideCount tickets = TicketsMatching(game, {0, 0});
    for (const Tier tier : EveryTier(game)) {
      draws += TicketDrawsOf(game, tier);
      tickets += TicketsMatching(game, tier);
    }
    EXPECT_TRUE(draws == GameDraws(game)) << text;
    EXPECT_TRUE(tickets == GameTickets(game)) << text;
  }
}

// A ticket is paid the best tier it reaches: 4 numbers and a bonus are paid
// the 4 where no 4+1 is paid, 2 and both supplementary numbers the 1+2.
TEST(Game, ATicketIsPaidTheBestTierItReaches) {
  const Game game = GameOf("6/45+2");
  const std::vector<Tier> paid = {{6, 0}, {5, 1}, {5, 0}, {4, 0}, {3, 1}, {1, 2}};
  const TierAward award = AwardOfTiers(game, paid);
  EXPECT_EQ(award[5][1], 1);
  EXPECT_EQ(award[4][2], 3);
  EXPECT_EQ(award[3][2], 4);
  EXPECT_EQ(award[2][2], 5);
  EXPECT_EQ(award[2][1], -1);
  EXPECT_EQ(award[3][0], -1);
}

struct Published {
  const char* game;
  const char* prizes;
  const char* tier;
  double oneIn;  // as the operator publishes it
  int decimals;
};

// Every tier of one ticket, counted over every draw, against the odds the
// operators of such games publish.
TEST(Game, OneTicketHasTheOddsOperatorsPublish) {
  const char* bonus1 = "6=jackpot,5+1=1000000,5=1750,4=140,3=30,2=2";
  const char* bonus2 = "6=jackpot,5+1=7000,5=1500,4=40,3+1=20,1+2=12";
  const char* pool26 = "5+1=jackpot,5=1000000,4+1=50000,4=100,3+1=100,3=7,2+1=7,1+1=4,0+1=4";
  const char* pool12 =
      "5+2=jackpot,5+1=500000,5=100000,4+2=5000,4+1=250,4=100,3+2=60,3+1=18,3=15,2+2=20,2+1=8,"
      "1+2=10";
  const std::vector<Published> published = {
      {"6/59+1", bonus1, "6", 45'057'474, 0},
      {"6/59+1", bonus1, "5+1", 7'509'579, 0},
      {"6/59+1", bonus1, "5", 144'415, 0},
      {"6/59+1", bonus1, "4", 2'180, 0},
      {"6/59+1", bonus1, "3", 96.2, 1},
      {"6/59+1", bonus1, "2", 10.3, 1},
      {"6/45+2", bonus2, "6", 8'145'060, 0},
      {"6/45+2", bonus2, "5+1", 678'755, 0},
      {"6/45+2", bonus2, "5", 36'689, 0},
      {"6/45+2", bonus2, "4", 733, 0},
      {"6/45+2", bonus2, "3+1", 297, 0},
      {"6/45+2", bonus2, "1+2", 144, 0},
      {"5/69+1/26", pool26, "5+1", 292'201'338, 0},
      {"5/69+1/26", pool26, "5", 11'688'053.52, 2},
      {"5/69+1/26", pool26, "4+1", 913'129.18, 2},
      {"5/69+1/26", pool26, "4", 36'525.17, 2},
      {"5/69+1/26", pool26, "3+1", 14'494.11, 2},
      {"5/69+1/26", pool26, "3", 579.76, 2},
      {"5/69+1/26", pool26, "2+1", 701.33, 2},
      {"5/69+1/26", pool26, "1+1", 91.98, 2},
      {"5/69+1/26", pool26, "0+1", 38.32, 2},
      {"5/50+2/12", pool12, "5+2", 139'838'160, 0},
      {"5/50+2/12", pool12, "5+1", 6'991'908, 0},
      {"5/50+2/12", pool12, "5", 3'107'515, 0},
      {"5/50+2/12", pool12, "4+2", 621'503, 0},
      {"5/50+2/12", pool12, "4+1", 31'075, 0},
      {"5/50+2/12", pool12, "4", 13'811, 0},
      {"5/50+2/12", pool12, "3+2", 14'125, 0},
      {"5/50+2/12", pool12, "3+1", 706, 0},
      {"5/50+2/12", pool12, "3", 314, 0},
      {"5/50+2/12", pool12, "2+2", 985, 0},
      {"5/50+2/12", pool12, "2+1", 49, 0},
      {"5/50+2/12", pool12, "1+2", 188, 0},
  };
  for (const Published& p : published) {
    const Game game = GameOf(p.game);
    const Outcome<PrizeTable> table = ReadPrizeTable(p.prizes, game);
    ASSERT_TRUE(table) << table.Reason();
    const std::vector<Tier> tiers = table->Tiers();
    Ticket ticket{MakeSet({1, 2, 3, 4, 5, 6, 7}), {}};
    ticket.main.size = static_cast<uint8_t>(game.draw);
    for (int e = 1; e <= game.extraDrawn && game.extras == GameExtras::kSecondPool; ++e)
      ticket.extras.Add(e);
    const std::optional<TierOdds> odds = CountTierOdds(std::vector<Ticket>{ticket}, game, tiers);
    ASSERT_TRUE(odds);
    std::size_t at = 0;
    while (at < tiers.size() && TierName(tiers[at]) != p.tier) ++at;
    ASSERT_LT(at, tiers.size()) << p.tier;
    const double oneIn =
        static_cast<double>(static_cast<long double>(odds->draws) / odds->listWins[at]);
    EXPECT_NEAR(oneIn, p.oneIn, 0.5 * std::pow(10.0, -p.decimals)) << p.game << " " << p.tier;
    // One ticket is paid at most once a draw.
    EXPECT_TRUE(odds->ticketWins[at] == odds->listWins[at]) << p.game << " " << p.tier;
  }
}

TEST(PrizeTable, SumsAreExactAndWordsStaySymbols) {
  const Outcome<PrizeTable> table =
      ReadPrizeTable(" 3 = 10 ,6=jackpot,\n# the second tier\n5+1=1000000.5\n5=1500.25 # cut\n4=0",
                     GameOf("6/59+1"));
  ASSERT_TRUE(table) << table.Reason();
  ASSERT_EQ(table->prizes.size(), 5u);
  EXPECT_EQ(table->prizes[0].symbol, "jackpot");
  EXPECT_EQ(TierName(table->prizes[1].tier), "5+1");
  EXPECT_EQ(table->prizes[1].cents, 100'000'050);
  EXPECT_EQ(table->prizes[2].cents, 150'025);
  EXPECT_EQ(table->prizes[4].cents, 1'000);
  EXPECT_EQ(MoneyText(100'000'050), "1,000,000.50");
  EXPECT_EQ(MoneyText(1'000), "10");
}

TEST(PrizeTable, AWrongPartIsRefusedQuoted) {
  struct Case {
    const char* table;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"6=jackpot,5=10,5+0=20", "\"5+0=20\": the tier 5 is named twice"},
      {"6=-5", "\"6=-5\": a prize cannot be negative"},
      {"6=1.505", "\"6=1.505\": a prize is a sum"},
      {"6=1e6", "\"6=1e6\": a prize is a sum"},
      {"6=", "\"6=\": a prize is a sum"},
      {"6", "\"6\": give TIER=PRIZE"},
      {"x=5", "\"x=5\": a tier is M or M+E"},
      {"6+1=5", "\"6+1=5\": the game 6/59+1 has no tier 6+1"},
      {"5+2=5", "\"5+2=5\": the game 6/59+1 has no tier 5+2"},
      {"# nothing\n", "the prize table names no tier"},
  };
  for (const Case& c : cases) {
    const Outcome<PrizeTable> table = ReadPrizeTable(c.table, GameOf("6/59+1"));
    ASSERT_FALSE(table) << c.table;
    EXPECT_EQ(table.Reason().rfind(c.told, 0), 0u) << table.Reason();
  }
}

}  // namespace
