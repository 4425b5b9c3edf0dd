#include "main/count_possible_sets.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "table_test.h"
#include "wheel/binomial.h"

TEST(Binomial, ExactUpToSixtyFourBits) {
  using NK = std::pair<int, int>;
  const TestCase<NK, uint64_t> cases[] = {
      {{8, 6}, 28},
      {{10, 3}, 120},
      {{20, 6}, 38'760},
      {{80, 7}, 3'176'716'400},
      {{80, 80}, 1},
      {{5, 0}, 1},
      {{0, 0}, 1},
      {{3, 5}, 0},
      {{-1, 0}, 0},
      {{4, -1}, 0},
      {{81, 7}, 3'477'216'600ULL},                       // past the table, added up
      {{80, 40}, std::numeric_limits<uint64_t>::max()},  // an 80-number pool, beyond 64 bits
      {{67, 33}, 14'226'520'737'620'288'370ULL},         // the largest central one that fits
      {{68, 34}, std::numeric_limits<uint64_t>::max()}};
  ExpectEachCase<NK, uint64_t>(cases, [](NK nk) { return Binomial(nk.first, nk.second); });
}

TEST(CountPossibleSets, CountsSetsOfTheSetSize) {
  struct Case {
    int drawSize, keySlots, hotCount;
    uint64_t possibleSets;
    const char* text;
  } cases[] = {{6, 0, 8, 28, "28"},
               {6, 0, 6, 1, "1"},
               {6, 0, 20, 38'760, "38,760"},
               {6, 2, 10, 210, "210"},  // blanks shorten the sets too
               {7, 0, 80, 3'176'716'400, "3176,716,400"},
               {5, 4, 3, 3, "3"}};
  for (const auto& c : cases) {
    ProgramState state;
    state.drawSize = static_cast<int16_t>(c.drawSize);
    state.keySlots = static_cast<int16_t>(c.keySlots);
    state.hotCount = static_cast<int16_t>(c.hotCount);
    CountPossibleSets(state);
    EXPECT_EQ(state.possibleSets, c.possibleSets) << c.hotCount;
    EXPECT_EQ(state.maxSetsText, c.text) << c.hotCount;
  }
}

TEST(CountPossibleSets, TooFewHotNumbersKeepTheLastCount) {
  ProgramState state;
  state.drawSize = 6;
  state.hotCount = 5;
  CountPossibleSets(state);
  EXPECT_EQ(state.possibleSets, 0u);
  EXPECT_EQ(state.maxSetsText, "");

  state.hotCount = 7;
  CountPossibleSets(state);
  state.hotCount = 5;
  CountPossibleSets(state);
  EXPECT_EQ(state.possibleSets, 7u);
  EXPECT_EQ(state.maxSetsText, "7");
}
