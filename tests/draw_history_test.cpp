#include "files/draw_history.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

TEST(DrawLine, TakesTheFirstDrawSizeNumbersWithinThePoolAndTheDate) {
  struct Case {
    const char* text;
    std::vector<int> numbers;  // empty: no draw
    const char* date;          // "" for none
    const char* reason;        // on failure
  };
  const Case cases[] = {
      {"3,7,12,15,21,30", {3, 7, 12, 15, 21, 30}, "", ""},
      {"3;7;12;15;21;30", {3, 7, 12, 15, 21, 30}, "", ""},
      {"3\t7\t12\t15\t21\t30", {3, 7, 12, 15, 21, 30}, "", ""},
      {"  3  7   12 15 21 30  ", {3, 7, 12, 15, 21, 30}, "", ""},
      {"3, 7, 12, 15, 21, 30", {3, 7, 12, 15, 21, 30}, "", ""},
      {"2024-01-05,3,7,12,15,21,30,44,2", {3, 7, 12, 15, 21, 30}, "2024-01-05", ""},
      {"\"05/01/2024\",\"03\",\"07\",\"12\",\"15\",\"21\",\"30\"",
       {3, 7, 12, 15, 21, 30},
       "05/01/2024",
       ""},
      {"5.1.2024 21 15 12 7 3 30", {21, 15, 12, 7, 3, 30}, "5.1.2024", ""},
      // A draw number and a year are out of the pool and no part of the draw.
      {"1734;2024-01-05;3;7;12;15;21;30", {3, 7, 12, 15, 21, 30}, "2024-01-05", ""},
      {"Sat,\"5 Jan, 2024\",3,7,12,15,21,30", {3, 7, 12, 15, 21, 30}, "", ""},
      {"2024-01-05,3,7,12,15,21,30,3",
       {3, 7, 12, 15, 21, 30},
       "2024-01-05",
       ""},  // a bonus may repeat one
      {"Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6", {}, "", "holds no numbers within 1..49"},
      {"2024-01-05,3,7,12", {}, "", "holds only 3 numbers within 1..49, a draw has 6"},
      {"3,7,12,15,21,50", {}, "", "holds only 5 numbers within 1..49, a draw has 6"},
      {"3,7,12,15,x21,30", {}, "", "holds only 5 numbers"},
      {"3,7,12,7,21,30", {}, "", "holds 7 twice"},
      {"3,07,12,7,21,30", {}, "", "holds 7 twice"},
      {"99999999999999999999,3,7,12,15,21,30", {3, 7, 12, 15, 21, 30}, "", ""},
  };
  for (const Case& c : cases) {
    PastDraw draw;
    const std::optional<std::string> reason = ReadDrawLine(c.text, 49, 6, draw);
    if (c.numbers.empty()) {
      ASSERT_TRUE(reason.has_value()) << c.text;
      EXPECT_EQ(reason->substr(0, std::string(c.reason).size()), c.reason) << c.text;
      continue;
    }
    EXPECT_FALSE(reason.has_value()) << c.text << ": " << reason.value_or("");
    EXPECT_EQ(draw.numbers, c.numbers) << c.text;
    EXPECT_EQ(draw.date.value_or(""), c.date) << c.text;
  }
}

TEST(DrawHistory, HeaderBomWindowsLineEndsBlankAndBadLines) {
  std::istringstream in(
      "\xEF\xBB\xBF\"Date\";\"N1\";\"N2\";\"N3\";\"N4\";\"N5\"\r\n"
      "\"2024-01-05\";\"1\";\"2\";\"3\";\"4\";\"5\"\r\n"
      "\r\n"
      "   \r\n"
      "2024-01-12;1;2;3\r\n"
      "Date;N1;N2;N3;N4;N5\r\n"
      "2024-01-19;6;7;8;9;10\r\n"
      "11 12 13 14 15");
  const DrawHistory history = ReadDrawHistory(in, 30, 5);
  EXPECT_EQ(history.headerLine, 1);
  ASSERT_EQ(history.draws.size(), 3u);
  EXPECT_EQ(history.draws[0].line, 2);
  EXPECT_EQ(history.draws[0].date.value_or(""), "2024-01-05");
  EXPECT_EQ(history.draws[0].numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(history.draws[1].line, 7);
  EXPECT_EQ(history.draws[2].line, 8);
  EXPECT_FALSE(history.draws[2].date.has_value());
  EXPECT_EQ(history.draws[2].numbers, (std::vector<int>{11, 12, 13, 14, 15}));
  // Only a first line is a header; a later one is a line without a draw.
  ASSERT_EQ(history.skipped.size(), 2u);
  EXPECT_EQ(history.skipped[0].line, 5);
  EXPECT_EQ(history.skipped[0].reason, "holds only 3 numbers within 1..30, a draw has 5");
  EXPECT_EQ(history.skipped[1].line, 6);
}

TEST(DrawHistory, AFirstLineHoldingADrawIsADraw) {
  std::istringstream in("1 2 3 4 5\n6 7 8 9 10\n");
  const DrawHistory history = ReadDrawHistory(in, 30, 5);
  EXPECT_EQ(history.headerLine, 0);
  EXPECT_EQ(history.draws.size(), 2u);
  EXPECT_TRUE(history.skipped.empty());
}

TEST(DrawHistory, TensOfThousandsOfDrawsReadBackAsWritten) {
  std::mt19937 random(3);
  std::vector<std::vector<int>> written;
  std::string file = "Draw,Date,Main numbers,,,,,,Bonus\r\n";
  for (int d = 0; d < 40000; ++d) {
    std::vector<int> numbers;
    while (numbers.size() < 7) {
      const int n = 1 + static_cast<int>(random() % 80);
      if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
    }
    file += std::to_string(100000 + d) + ",\"" + std::to_string(1 + d % 28) + "/01/2024\"";
    for (const int n : numbers) file += "," + std::to_string(n);
    file += ",80\r\n";
    written.push_back(numbers);
  }
  std::istringstream in(file);
  const DrawHistory history = ReadDrawHistory(in, 80, 7);
  ASSERT_EQ(history.draws.size(), written.size());
  EXPECT_TRUE(history.skipped.empty());
  for (std::size_t d = 0; d < written.size(); ++d) {
    ASSERT_EQ(history.draws[d].numbers, written[d]) << "draw " << d;
    ASSERT_EQ(history.draws[d].line, static_cast<int>(d) + 2);
  }
}

}  // namespace
