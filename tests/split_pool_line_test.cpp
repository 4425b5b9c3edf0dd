#include "wheel/split_pool_line.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "list_fixture.h"

namespace {
std::vector<int> NumbersOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> numbers;
  for (std::string word; in >> word;) {
    if (word != "POOL:") numbers.push_back(std::stoi(word));
  }
  return numbers;
}

std::vector<int> Join(std::vector<int> low, const std::vector<int>& high) {
  low.insert(low.end(), high.begin(), high.end());
  return low;
}
}  // namespace

TEST(SplitPoolLine, CutsAtTheBlankOnPosition71Or70OrBeforeTheNumberThere) {
  struct Case {
    std::vector<int> hot;
    std::size_t length;
    int cuts;
    std::size_t piece1Length;
    std::string piece2;
  } cases[] = {
      {Join(Range(1, 8), Range(10, 20)), 75, 0, 75, ""},         // 75 characters stay whole
      {Range(1, 20), 78, 1, 70, "19  20 "},                      // position 71 is a blank
      {Join(Range(1, 6), Range(10, 22)), 77, 1, 69, "21  22 "},  // only position 70 is
      // A two-digit number on positions 70 and 71: the cut falls on the blank before it.
      {Join(Range(1, 7), Range(10, 21)), 76, 1, 68, "20  21 "},
  };
  for (const auto& c : cases) {
    const std::string line = PoolLine(c.hot);
    ASSERT_EQ(line.size(), c.length);
    const PoolPieces pool = SplitPoolLine(line);
    EXPECT_EQ(pool.cuts, c.cuts) << line;
    EXPECT_EQ(pool.piece[0], line.substr(0, c.piece1Length)) << line;
    EXPECT_EQ(pool.piece[1], c.piece2) << line;
    EXPECT_EQ(pool.piece[2], "");
  }
}

TEST(SplitPoolLine, ThreeCutsAndAFourthThatDropsTheRest) {
  const PoolPieces three = SplitPoolLine(PoolLine(Range(1, 60)));
  EXPECT_EQ(three.cuts, 3);
  EXPECT_EQ(three.piece[0] + " " + three.piece[1] + " " + three.piece[2] + " " + three.piece[3],
            PoolLine(Range(1, 60)));

  const std::string all = PoolLine(Range(1, 80));
  const PoolPieces four = SplitPoolLine(all);
  EXPECT_EQ(four.cuts, 4);
  const std::string shown =
      four.piece[0] + " " + four.piece[1] + " " + four.piece[2] + " " + four.piece[3];
  EXPECT_LT(shown.size(), all.size());
  EXPECT_EQ(all.substr(0, shown.size()), shown) << "the pieces are the front of the line";
}

TEST(SplitPoolLine, NoPieceIsLongerThan75AndNoNumberIsSplit) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<int> hot;
    const int chance = 20 + static_cast<int>(random() % 80);
    for (int n = 1; n <= 80; ++n) {
      if (static_cast<int>(random() % 100) < chance) hot.push_back(n);
    }
    const std::string line = PoolLine(hot);
    const PoolPieces pool = SplitPoolLine(line);
    std::string joined;
    for (const auto& piece : pool.piece) {
      EXPECT_LE(piece.size(), 75u) << line;
      if (!piece.empty()) joined += (joined.empty() ? "" : " ") + piece;
    }
    if (pool.cuts < 4) {
      EXPECT_EQ(joined, line);
      std::vector<int> numbers;
      for (const auto& piece : pool.piece) {
        for (int n : NumbersOf(piece)) numbers.push_back(n);
      }
      EXPECT_EQ(numbers, hot) << line;
    }
  }
}

TEST(SplitPoolLine, ALineWithoutBlanksIsCutAt75) {
  const PoolPieces pool = SplitPoolLine(std::string(100, '9'));
  EXPECT_EQ(pool.cuts, 1);
  EXPECT_EQ(pool.piece[0], std::string(75, '9'));
  EXPECT_EQ(pool.piece[1], std::string(25, '9'));
}
