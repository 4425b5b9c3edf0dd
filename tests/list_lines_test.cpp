#include "wheel/list_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "wheel/set_line.h"

TEST(ListLines, FirstLine) {
  struct Case {
    double wanted;
    uint64_t possible;
    int drawSize, realKeys;
    const char* line;
  } cases[] = {
      {5, 28, 6, 0, "Wheeling  5 out of  28 possible sets of 6 numbers."},
      {2, 4, 6, 2, "Wheeling  2 out of  4 possible sets of 6 numbers plus 2 keys."},
      {3, 10, 5, 1, "Wheeling  3 out of  10 possible sets of 5 numbers plus 1 keys."},
      // a fraction is cut off, not rounded
      {12.75, 120, 7, 0, "Wheeling  12 out of  120 possible sets of 7 numbers."},
      {1000, 3'176'716'400ULL, 7, 0,
       "Wheeling  1000 out of  3176716400 possible sets of 7 numbers."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListHeaderLine1(c.wanted, c.possible, c.drawSize, c.realKeys), c.line);
  }
}

TEST(ListLines, PoolAndKeyLines) {
  const std::vector<int16_t> hot{3, 7, 12, 15, 21, 30, 33, 41};
  EXPECT_EQ(ListHeaderLine2(hot), "POOL:   3  7  12  15  21  30  33  41 ");
  const std::vector<int16_t> keys{5, 0, 17};
  EXPECT_EQ(ListHeaderLine3(keys), "Key numbers are:  5 17");
  const std::vector<int16_t> blanks{0, 0};
  EXPECT_EQ(ListHeaderLine3(blanks), "Key numbers are: ");
}

TEST(ListLines, SetLineLeavesBlanksOut) {
  struct Case {
    std::vector<int16_t> values;
    const char* line;
  } cases[] = {
      {{3, 7, 12, 15, 30, 41}, "  3  7 12 15 30 41"},
      {{0, 3, 5, 7, 17, 21}, "  3  5  7 17 21"},
      {{0, 0, 9, 10, 80}, "  9 10 80"},
      {{1, 2, 3, 4, 5, 6, 7}, "  1  2  3  4  5  6  7"},
  };
  for (const auto& c : cases) {
    char line[kMaxSetLine];
    EXPECT_EQ(std::string(line, FormatSetLine(c.values, line)), c.line);
  }
}

// Every combination of a few hot lists, the hot positions' line against the
// set built and formatted number by number.
TEST(ListLines, HotSetLineIsTheSetLineOfItsNumbers) {
  const std::vector<std::vector<int16_t>> hotLists{
      {3, 7, 12, 15, 21, 30, 33, 41}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {9, 10, 11, 98, 99}};
  for (const auto& hot : hotLists) {
    const HotSetLines lines(hot);
    ASSERT_TRUE(lines.Usable());
    const int h = static_cast<int>(hot.size());
    for (int k = 1; k < h && k <= 7; ++k) {
      std::array<int16_t, 8> combo{};
      std::function<void(int, int)> each = [&](int t, int from) {
        if (t > k) {
          std::array<int16_t, 7> set{};
          BuildSet(combo, hot, std::array<int16_t, 4>{}, k, k, set);
          char expected[kMaxSetLine];
          const std::size_t expectedLength =
              FormatSetLine(std::span(set).first(static_cast<std::size_t>(k)), expected);
          char made[kMaxSetLine + 1];
          EXPECT_EQ(std::string(made, lines.Format(combo, k, made)),
                    std::string(expected, expectedLength));
          return;
        }
        for (int p = from; p <= h; ++p) {
          combo[static_cast<std::size_t>(t)] = static_cast<int16_t>(p);
          each(t + 1, p + 1);
        }
      };
      each(1, 1);
    }
  }
}

TEST(ListLines, HotSetLinesOnlyForAnAscendingListOfShortNumbers) {
  const std::vector<std::vector<int16_t>> unusable{
      {5, 3, 9}, {4, 4, 6}, {0, 1, 2}, {7, 8, 100}, {-1, 2, 3}};
  for (const auto& hot : unusable) EXPECT_FALSE(HotSetLines(hot).Usable()) << hot[0];
}
