// zelpo check in a game with a bonus ball or a second pool: each ticket's
// tier and prize against a plain count of its numbers drawn, the totals, and
// the draws after the main one that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "command_folder.h"

namespace {

using Numbers = std::vector<int>;

// Draws again whenever a number repeats, so count must not exceed pool or the loop would not end.
// The result is ascending and without repeats, which the callers rely on when they use it as
// positions. Taking the raw engine output modulo pool, rather than a library distribution, gives
// the same picks with every standard library, since the output of mt19937 is fixed by the
// standard.
Numbers RandomPick(std::mt19937& random, int count, int pool) {
  Numbers pick;
  while (static_cast<int>(pick.size()) < count) {
    const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(pool));
    if (std::find(pick.begin(), pick.end(), n) == pick.end()) pick.push_back(n);
  }
  std::sort(pick.begin(), pick.end());
  return pick;
}

// Adds one for each number of a that occurs in b. With no repeats on either side the order of the
// arguments does not matter; a repeat in a would be counted twice.
int Shared(const Numbers& a, const Numbers& b) {
  int shared = 0;
  for (const int n : a) shared += std::find(b.begin(), b.end(), n) != b.end();
  return shared;
}

// Writes no spaces after the commas, because the result is compared character by character with
// the command's JSON. An empty list gives [].
std::string Json(const Numbers& numbers) {
  std::string text = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i)
    text += (i ? "," : "") + std::to_string(numbers[i]);
  return text + "]";
}

// The form the --bonus, --extra and --extras options take: commas and no brackets, so 1, 3 and 5
// become 1,3,5.
std::string Joined(const Numbers& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    text += (i ? "," : "") + std::to_string(numbers[i]);
  return text;
}

// Takes args by value, so the caller's list stays as it was. The drawn main numbers go last, after
// every option, as separate arguments.
std::vector<std::string> WithDraw(std::vector<std::string> args, const Numbers& draw) {
  for (const int n : draw) args.push_back(std::to_string(n));
  return args;
}

// A named tier and its prize, as the table below names them.
struct Paid {
  // The least count of drawn main numbers and of extras that reaches the tier; a ticket with more
  // of either still reaches it.
  int main;
  int extra;
  const char* name;
  const char* prize;  // as JSON writes it
  // Whole cents keep the expected total exact. The zero of a symbol also tells the count below to
  // add one to the jackpots instead of to the money.
  int64_t cents;      // 0 for a symbol
};

// Every ticket of random lists of 5-number sets is paid the best tier of the
// table that it reaches with as many main numbers and extras or fewer, its
// extras counted plainly: the bonus numbers among its numbers, or its own
// second-pool numbers drawn. No tier 4+1 is named in the bonus games, so a
// ticket of 4 and the bonus is paid the 4.
TEST(CheckGame, EachTicketIsPaidItsBestTierByAPlainCount) {
  struct Case {
    // The part after the slash is what sets a second-pool game apart: 5/30+2 draws two bonus
    // numbers from the same 30, while 5/30+2/6 draws two from a pool of 6. In each row exactly one
    // of bonus and secondPool is nonzero, and the code below branches on that.
    const char* game;
    int bonus;       // bonus numbers drawn
    int secondPool;  // Q, or 0
    int picked;      // second-pool numbers on a ticket
    Numbers extras;  // played with every set
    // What --prizes is given. The second row names 3+2 before 4 while its table below has 4 first,
    // so the output has to follow the rank of the tiers and not the order in which they were
    // typed.
    const char* prizes;
    // The order matters twice: byTier is indexed by it, and the expected "tiers" array is written
    // in it.
    std::vector<Paid> paid;  // best first
  } cases[] = {
      {"5/30+1",
       1,
       0,
       0,
       {},
       "5=jackpot,4=50,3+1=20,3=5.50,1+1=1",
       {{5, 0, "5", "\"jackpot\"", 0},
        {4, 0, "4", "50", 5000},
        {3, 1, "3+1", "20", 2000},
        {3, 0, "3", "5.50", 550},
        {1, 1, "1+1", "1", 100}}},
      {"5/30+2",
       2,
       0,
       0,
       {},
       "5=jackpot,3+2=40,4=30,3+1=20,2+2=3,2=1",
       {{5, 0, "5", "\"jackpot\"", 0},
        {4, 0, "4", "30", 3000},
        {3, 2, "3+2", "40", 4000},
        {3, 1, "3+1", "20", 2000},
        {2, 2, "2+2", "3", 300},
        {2, 0, "2", "1", 100}}},
      {"5/30+1/5",
       0,
       5,
       1,
       {1, 2, 4},
       "5+1=jackpot,5=1000,3+1=9,2=2,0+1=1",
       {{5, 1, "5+1", "\"jackpot\"", 0},
        {5, 0, "5", "1000", 100000},
        {3, 1, "3+1", "9", 900},
        {2, 0, "2", "2", 200},
        {0, 1, "0+1", "1", 100}}},
      {"5/30+2/6",
       0,
       6,
       2,
       {1, 3, 5, 6},
       "5+2=jackpot,4+1=70,3=8,1+2=4,0+1=1",
       {{5, 2, "5+2", "\"jackpot\"", 0},
        {4, 1, "4+1", "70", 7000},
        {3, 0, "3", "8", 800},
        {1, 2, "1+2", "4", 400},
        {0, 1, "0+1", "1", 100}}},
  };
  // One engine with a fixed seed serves all the cases and rounds, so a failure repeats on the next
  // run. Adding, removing or reordering a call to RandomPick changes every list and draw that
  // follows it.
  std::mt19937 random(35);
  for (const Case& c : cases) {
    for (int round = 0; round < 6; ++round) {
      const CommandFolder folder;
      // Sets of the draw's numbers and of seven others, the bonus numbers
      // among those, so that every tier is met now and then.
      const Numbers numbers = RandomPick(random, 12, 30);
      // The picks are positions 1 to 12 in the ascending numbers, hence the k - 1, and so draw
      // comes out ascending too. The seven numbers not drawn go to others, from which the bonus
      // numbers are taken.
      Numbers draw, others;
      for (const int k : RandomPick(random, 5, 12))
        draw.push_back(numbers[static_cast<std::size_t>(k - 1)]);
      for (const int n : numbers) {
        if (Shared({n}, draw) == 0) others.push_back(n);
      }
      std::vector<Numbers> sets;
      std::vector<std::string> lines;
      // Two of the 60 sets may be equal, as there are 792 ways to take 5 of 12. Each line still
      // counts as a ticket of its own, both here and in the expected totals.
      for (int i = 0; i < 60; ++i) {
        Numbers set;
        for (const int k : RandomPick(random, 5, 12))
          set.push_back(numbers[static_cast<std::size_t>(k - 1)]);
        // The same set is kept as numbers for the plain count and as a line for the file, in the
        // same order, because the paid tickets are expected in list order.
        sets.push_back(set);
        lines.push_back(SetLine(set));
      }
      folder.Write("list.dat", ListText(kDescription, kShortPool, "", lines));
      Numbers later;
      // Bonus numbers come from the seven main numbers not drawn, since a bonus number may not
      // repeat a drawn one. Second-pool numbers are picked from 1..Q on their own and may equal a
      // main number.
      if (c.bonus > 0) {
        for (const int k : RandomPick(random, c.bonus, 7))
          later.push_back(others[static_cast<std::size_t>(k - 1)]);
      } else {
        later = RandomPick(random, c.picked, c.secondPool);
      }
      std::vector<std::string> args = {"check", "--list",   "list.dat", "--game",
                                       c.game,  "--prizes", c.prizes,   "--json"};
      args.insert(args.end(), {c.bonus > 0 ? "--bonus" : "--extra", Joined(later)});
      // The bonus games have no extras of their own to play, so the option is left out for them.
      if (!c.extras.empty()) args.insert(args.end(), {"--extras", Joined(c.extras)});
      const Ran run = Zelpo(WithDraw(args, draw));
      ASSERT_EQ(run.status, 0) << run.err;

      // Each ticket's picks of the extras played, in the order they are listed.
      std::vector<Numbers> picks;
      // A bonus game gets one empty pick, so the loop over picks runs once per set and the ticket
      // count is simply the number of sets.
      if (c.picked == 0) picks.push_back({});
      // One pick per extra when a ticket holds one, each pair when it holds two. The extras 1, 3,
      // 5 and 6 give 1-3, 1-5, 1-6, 3-5, 3-6 and 5-6, so 60 sets make 360 tickets.
      for (std::size_t i = 0; i < c.extras.size() && c.picked > 0; ++i) {
        if (c.picked == 1) picks.push_back({c.extras[i]});
        for (std::size_t k = i + 1; k < c.extras.size() && c.picked == 2; ++k)
          picks.push_back({c.extras[i], c.extras[k]});
      }
      std::vector<uint64_t> byTier(c.paid.size(), 0);
      std::map<std::string, uint64_t> symbols;
      int64_t cents = 0;
      uint64_t paidTickets = 0;
      std::string paidJson;
      for (const Numbers& set : sets) {
        for (const Numbers& pick : picks) {
          const int main = Shared(set, draw);
          // In a bonus game the set itself is matched again, now with the bonus numbers; in a
          // second-pool game the ticket's own pick is matched.
          const int extra = c.bonus > 0 ? Shared(set, later) : Shared(pick, later);
          const Paid* best = nullptr;
          for (const Paid& tier : c.paid) {
            if (tier.main > main || tier.extra > extra) continue;
            // Pairs compare main numbers first and extras second, so the prize plays no part. In
            // 5/30+2/6 a ticket of 3+2 reaches 3, 1+2 and 0+1, and is paid the 3 because (3,0) is
            // above (1,2).
            if (!best || std::pair(tier.main, tier.extra) > std::pair(best->main, best->extra))
              best = &tier;
          }
          // A ticket that reaches no tier of the table is left out of the paid list and of every
          // total.
          if (!best) continue;
          // best points into c.paid, so its distance from the start is the tier's index in byTier.
          ++byTier[static_cast<std::size_t>(best - c.paid.data())];
          ++paidTickets;
          cents += best->cents;
          if (best->cents == 0) ++symbols["jackpot"];
          // Built in the order of the loops, by set and then by pick, with the prize copied as the
          // table spells it: 5.50 keeps its last zero.
          paidJson += std::string(paidJson.empty() ? "" : ",") + "{\"numbers\":" + Json(set) +
                      (c.picked > 0 ? ",\"extras\":" + Json(pick) : "") + ",\"tier\":\"" +
                      best->name + "\",\"prize\":" + best->prize + "}";
        }
      }
      std::string tiersJson;
      // A tier that no ticket reached is still listed, with 0 tickets.
      for (std::size_t i = 0; i < c.paid.size(); ++i) {
        tiersJson += std::string(i ? "," : "") + "{\"tier\":\"" + c.paid[i].name +
                     "\",\"prize\":" + c.paid[i].prize +
                     ",\"tickets\":" + std::to_string(byTier[i]) + "}";
      }
      // Whole amounts have no decimal point, others have two digits: 2000 cents become 20, and
      // 1605 become 16.05, the tens and units of the cents written apart so that the zero is kept.
      const std::string money =
          std::to_string(cents / 100) +
          (cents % 100 ? "." + std::to_string(cents % 100 / 10) + std::to_string(cents % 10) : "");
      // The end of the JSON output from the ticket count to the last brace and newline, so
      // anything added after these fields also fails. Without a jackpot, symbols is an empty
      // object; the test for empty comes first because indexing the map would add an entry.
      const std::string expected =
          "\"tickets\":" + std::to_string(sets.size() * picks.size()) + ",\"tiers\":[" + tiersJson +
          "],\"paid\":[" + paidJson + "],\"tickets_paid\":" + std::to_string(paidTickets) +
          ",\"won\":{\"money\":" + money + ",\"symbols\":{" +
          (symbols.empty() ? "" : "\"jackpot\":" + std::to_string(symbols["jackpot"])) + "}}}}\n";
      // A shorter output would make the subtraction below wrap round and substr throw, hiding the
      // output that explains the failure.
      ASSERT_GE(run.out.size(), expected.size());
      EXPECT_EQ(run.out.substr(run.out.size() - expected.size()), expected)
          << c.game << ", round " << round << "\n"
          << run.out;
      // A second-pool game also reports the extras played with every set, while a bonus game
      // reports the bonus numbers alone.
      const std::string drawn = c.bonus > 0
                                    ? "\"bonus\":" + Json(later)
                                    : "\"extra\":" + Json(later) + ",\"extras\":" + Json(c.extras);
      EXPECT_NE(run.out.find("\"game\":{\"name\":\"" + std::string(c.game) + "\"," + drawn),
                std::string::npos)
          << run.out;
    }
  }
}

// Against the draw 1 2 3 4 5 these sets match 5, 4, 2 and 0 numbers. The second also holds 6,
// which the tests below use as the bonus number.
const std::vector<std::string> kList = {SetLine({1, 2, 3, 4, 5}), SetLine({1, 2, 3, 4, 6}),
                                        SetLine({1, 2, 9, 10, 11}), SetLine({7, 8, 9, 10, 11})};

// With the bonus 6 the second set is 4+1, a tier the table lacks, and is paid the 4. The third has
// two drawn numbers but no bonus, so it misses 2+1 and is paid nothing.
TEST(CheckGame, TextShowsTheTiersThePaidTicketsAndTheTotalWon) {
  const CommandFolder folder;
  folder.Write("list.dat", ListText(kDescription, kShortPool, "", kList));
  const Ran bonus =
      Zelpo({"check", "--list", "list.dat", "--game", "5/30+1", "--bonus", "6", "--prizes",
             "5=jackpot,4=50.50,2+1=2", "--price", "2", "1", "2", "3", "4", "5"});
  EXPECT_EQ(bonus.status, 0) << bonus.err;
  EXPECT_EQ(bonus.out,
            "Draw 1 2 3 4 5 against 4 sets of list.dat\n"
            "\n"
            "Numbers matched     2     3     4     5     6     7\n"
            "Sets                1     0     1     1     0     0\n"
            "\n"
            "The game 5/30+1, the bonus number 6 drawn:\n"
            "  Tier     Prize   Tickets paid\n"
            "  5      jackpot              1\n"
            "  4        50.50              1\n"
            "  2+1          2              0\n"
            "\n"
            "  Tickets paid:  2 of 4 tickets\n"
            "  Won:           1 x jackpot + 50.50\n"
            "  Cost:          4 tickets at 2 = 8\n"
            "\n"
            "The tickets paid, the drawn numbers marked * and the bonus +:\n"
            "  1*  2*  3*  4*  5*  5    jackpot\n"
            "  1*  2*  3*  4*  6+  4    50.50\n");
  // Without a prize table every tier of the game is shown and nothing is
  // summed; each ticket of a second-pool game is shown with its extras.
  const Ran second = Zelpo({"check", "--list", "list.dat", "--game", "5/30+1/5", "--extras", "2,4",
                            "--extra", "4", "1", "2", "3", "4", "5"});
  EXPECT_EQ(second.status, 0) << second.err;
  // Four sets played with 2 and with 4 make eight tickets. The one unpaid is 7 8 9 10 11 with 2,
  // which matches nothing in either pool. The lines before this tail are not compared.
  const std::string tail =
      "\n"
      "The game 5/30+1/5, the extra 4 drawn, every set played with 2 4:\n"
      "  Tier   Tickets paid\n"
      "  5+1               1\n"
      "  5                 1\n"
      "  4+1               1\n"
      "  4                 1\n"
      "  3+1               0\n"
      "  3                 0\n"
      "  2+1               1\n"
      "  2                 1\n"
      "  1+1               0\n"
      "  1                 0\n"
      "  0+1               1\n"
      "\n"
      "  Tickets paid:  7 of 8 tickets\n"
      "\n"
      "The tickets paid, the drawn numbers marked *:\n"
      "  1*  2*  3*  4*  5*  +  2   5\n"
      "  1*  2*  3*  4*  5*  +  4*  5+1\n"
      "  1*  2*  3*  4*  6   +  2   4\n"
      "  1*  2*  3*  4*  6   +  4*  4+1\n"
      "  1*  2*  9  10  11   +  2   2\n"
      "  1*  2*  9  10  11   +  4*  2+1\n"
      "  7   8   9  10  11   +  4*  0+1\n";
  ASSERT_GE(second.out.size(), tail.size());
  EXPECT_EQ(second.out.substr(second.out.size() - tail.size()), tail) << second.out;
}

// The folder's game is used when none is named; a game of d of P with no
// prizes is checked as it always was.
TEST(CheckGame, TheFoldersGameIsUsedAndAOnePoolGameKeepsTodaysOutput) {
  const CommandFolder folder;
  folder.Write("list.dat", ListText(kDescription, kShortPool, "", kList));
  const std::vector<std::string> draw = {"1", "2", "3", "4", "5"};
  auto check = [&](std::vector<std::string> options) {
    std::vector<std::string> args = {"check", "--list", "list.dat"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), draw.begin(), draw.end());
    return Zelpo(args);
  };
  // The baseline is taken before any game is stored in the folder. A one-pool game named with
  // --game must print exactly the same, as text and as JSON.
  const Ran plain = check({"--pool", "30", "--draw", "5"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("The game"), std::string::npos);
  EXPECT_EQ(check({"--game", "5/30"}).out, plain.out);
  EXPECT_EQ(check({"--game", "5/30", "--json"}).out,
            check({"--pool", "30", "--draw", "5", "--json"}).out);

  // From here on the folder holds a game, so the order of the steps matters: the checks above have
  // to run first.
  ASSERT_EQ(Zelpo({"game", "5/30+1", "--prizes", "5=jackpot,4+1=100"}).status, 0);
  // Names no game, yet is refused for lack of --bonus, which shows that the stored game was picked
  // up.
  const Ran needs = check({});
  EXPECT_EQ(needs.status, 2);
  EXPECT_EQ(needs.out, "");
  EXPECT_NE(needs.err.find("the game 5/30+1 needs --bonus: the bonus number drawn"),
            std::string::npos)
      << needs.err;
  // The stored prizes are used as well: the first set wins the jackpot and the second, 4+1 with
  // the bonus 6, wins the 100.
  const Ran folders = check({"--bonus", "6", "--json"});
  ASSERT_EQ(folders.status, 0) << folders.err;
  EXPECT_NE(folders.out.find("\"game\":{\"name\":\"5/30+1\",\"bonus\":[6]"), std::string::npos);
  EXPECT_NE(folders.out.find("\"won\":{\"money\":100,\"symbols\":{\"jackpot\":1}}"),
            std::string::npos)
      << folders.out;
}

TEST(CheckGame, AWrongLaterDrawIsQuotedWithStatusTwoAndNothingPrinted) {
  const CommandFolder folder;
  folder.Write("list.dat", ListText(kDescription, kShortPool, "", kList));
  struct Case {
    std::vector<std::string> options;
    // The start of the message after the command's name; what follows it is left free.
    const char* says;
  } cases[] = {
      {{"--game", "5/30+1", "--bonus", "5"}, "--bonus \"5\": 5 is a main number drawn"},
      {{"--game", "5/30+1", "--bonus", "6,7"}, "--bonus \"6,7\": the game 5/30+1 draws 1 bonus"},
      {{"--game", "5/30+2", "--bonus", "6"}, "--bonus \"6\": the game 5/30+2 draws 2 bonus"},
      {{"--game", "5/30+1", "--bonus", "31"}, "--bonus \"31\": 31 is outside 1..30"},
      {{"--game", "5/30+2", "--bonus", "6,06"}, "--bonus \"6,06\": 6 is given twice"},
      {{"--game", "5/30+2"}, "the game 5/30+2 needs --bonus: the 2 bonus numbers drawn"},
      {{"--game", "5/30", "--prizes", "5=9", "--bonus", "6"},
       "--bonus \"6\": the game 5/30 draws no bonus numbers"},
      {{"--game", "5/30+1/5", "--extras", "1", "--bonus", "6"},
       "--bonus \"6\": the game 5/30+1/5 draws no bonus numbers"},
      {{"--game", "5/30+1/5", "--extras", "1", "--extra", "6"}, "--extra \"6\": 6 is outside 1..5"},
      {{"--game", "5/30+2/6", "--extras", "1,2", "--extra", "3"},
       "--extra \"3\": the game 5/30+2/6 draws 2 second-pool numbers"},
      {{"--game", "5/30+1/5", "--extras", "1"},
       "the game 5/30+1/5 needs --extra: the second-pool number drawn"},
      {{"--game", "5/30+1", "--bonus", "6", "--extra", "2"},
       "--extra \"2\": the game 5/30+1 has no second pool"},
      {{"--game", "5/30+1", "--bonus", "\x1b"},
       "--bonus \"\\x1b\": \"\\x1b\" is not a whole number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"check", "--list", "list.dat"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Ran run = Zelpo(WithDraw(args, {1, 2, 3, 4, 5}));
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    // rfind with position 0 can match at the very start alone, which makes this a test for a
    // prefix.
    EXPECT_EQ(run.err.rfind("zelpo check: " + std::string(c.says), 0), 0) << run.err;
  }
}

}  // namespace
