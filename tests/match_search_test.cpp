#include "wheel/match_search.h"

#include <gtest/gtest.h>

#include "files/list_file.h"
#include "wheel/set_line.h"

namespace {

// The count by the rule itself: the positions of the line, compared as texts.
int CountByPositions(const WinningDraw& draw, int drawSize, const std::string& line) {
  const auto positions = SetPositionViews(line);
  int count = 0;
  for (int p = 0; p < drawSize; ++p) {
    for (int q = 0; q < drawSize; ++q) {
      const auto& position = positions[static_cast<std::size_t>(p)];
      if (!position.empty() && position == draw[static_cast<std::size_t>(q)]) ++count;
    }
  }
  return count;
}

// The matcher looks at the characters of a line without cutting it into
// positions; lines of every shape must count as the positions do.
TEST(DrawMatcher, CountsAsThePositionsOfTheLine) {
  const WinningDraw draws[] = {{"1", "7", "12", "40", "49", "", ""},
                               {"07", "3", "33", "5", "N", "\x1b", "6"},
                               {"1", "2", "3", "4", "5", "6", "7"}};
  const std::string lines[] = {
      "  1  7 12 40 49",
      "  1  7 12 40 49  3  4",
      " 12",
      "  7",
      "  1  7",
      "  1  7 1",
      "  1  7 12 ",
      "1234 7",
      "12  7",
      " 1 2 3 4",
      "   7",
      "",
      " ",
      "7",
      "  7  3 33  5  6",
      "  1  2  3  4  5  6  7",
      " 07  7",
      "  12 7",
      "  1  7 1x",
      " 1 ",
  };
  for (const auto& draw : draws) {
    for (const int drawSize : {5, 6, 7}) {
      const DrawMatcher matcher(draw, drawSize);
      for (const auto& line : lines) {
        std::string marks;
        EXPECT_EQ(matcher.MatchCount(line), CountByPositions(draw, drawSize, line))
            << "'" << line << "' D=" << drawSize << " entry 1 " << draw[0];
        EXPECT_EQ(matcher.MatchMarks(line, marks), matcher.MatchCount(line)) << line;
      }
    }
  }
}

TEST(DrawMatcher, DrawSizeFromItsText) {
  struct Case {
    const char* text;
    int size;
  } cases[] = {{" 6", 6}, {" 5", 5}, {" 7", 7}, {"", 0}, {" 9", 7}, {"-3", 0}, {" 5.6", 6}};
  for (const auto& c : cases) EXPECT_EQ(MatchDrawSize(c.text), c.size) << c.text;
}

}  // namespace
