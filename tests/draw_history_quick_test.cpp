// The quick reading of a history's common lines against the careful reading
// alone: the same draws, dates, skipped lines, reasons and stops, whatever
// the header names and however near the common form a line comes.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/draw_history.h"

namespace {

struct Reading {
  std::vector<std::string> lines;  // each draw or skipped line as text
  std::int64_t header = 0;
  std::string stop;
};

Reading ReadAll(const std::string& text, int drawSize, std::optional<std::vector<int>> columns,
                bool careful) {
  std::istringstream in(text);
  DrawFileReader reader(in, 49, drawSize, std::move(columns));
  if (careful) reader.ReadCarefully();
  Reading reading;
  PastDraw draw;
  SkippedLine skipped;
  for (;;) {
    const DrawFileReader::Step step = reader.Next(draw, skipped);
    if (step == DrawFileReader::Step::kDraw) {
      std::string line = std::to_string(draw.line) + " [" + draw.date.value_or("-") + "]";
      for (const int n : draw.numbers) line += " " + std::to_string(n);
      reading.lines.push_back(line);
    } else if (step == DrawFileReader::Step::kSkipped) {
      reading.lines.push_back(std::to_string(skipped.line) + " skipped: " + skipped.reason);
    } else {
      break;
    }
  }
  reading.header = reader.HeaderLine();
  reading.stop = reader.StopReason();
  return reading;
}

TEST(DrawHistoryQuick, ReadsAsTheCarefulReadingDoes) {
  const std::string body =
      "2024-01-05,3,7,12,15,21,30,44\n"
      "2024-01-06,03,007,0012,15,21,30,1\n"     // leading zeros, one past three digits
      "2024-01-07, 3 ,7,\t12\t,15,21,30,1\r\n"  // blanks around the numbers
      "2024-01-08,3,7,12,15,21,3,1\n"           // a number twice
      "2024-01-09,3,7,12,15,21,50,1\n"          // outside the pool
      "2024-01-10,3,7,12,15,21,0,1\n"
      "2024-01-11,3,7,12,15,21,,1\n"       // an empty column
      "2024-01-12,3,7,12,15,21,30 31,1\n"  // two numbers in one column
      "2024-01-13,3,7,12,15,21,x,1\n"
      "2024-01-14,3,7,12,15,21,-5,1\r"        // a carriage return alone ends the line
      "2024-01-15,3,7,12,15,21\n"             // too few columns
      "2024-01-16,3,7,12,15,21,30,1,9,9,9\n"  // more columns than the header
      "\"2024-01-17\",\"3\",\"7\",\"12\",\"15\",\"21\",\"30\",\"1\"\n"
      "17.01.2024,3,7,12,15,21,30,1\n"
      "f\xE9vr. 2024,3,7,12,15,21,30,1\n"  // Latin-1
      ",3,7,12,15,21,30,1\n"               // no date at all
      "Sat 02 Jan 2027,3,7,12,15,21,30,1\n"
      "2024-01-18;3;7;12;15;21;30;1\n"
      "2024-01-19 3 7 12 15 21 30 1\n"  // blanks only: no columns
      "1234567,3,7,12,15,21,30,1\n";
  const struct Case {
    const char* what;
    std::string header;
    std::optional<std::vector<int>> columns;
    int drawSize;
  } cases[] = {
      {"balls by name", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n", {}, 6},
      {"all the numbers under one name", "Draw Date,Winning Numbers,,,,,,Bonus\n", {}, 6},
      {"a draw of five from six columns", "Date,N1,N2,N3,N4,N5,N6,Bonus\n", {}, 5},
      {"a draw of seven", "Date,N1,N2,N3,N4,N5,N6,N7\n", {}, 7},
      {"the date named after the balls",
       "Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Date,Day\n",
       {},
       6},
      {"a day and a line never drawn", "Day,N1,N2,N3,N4,N5,N6,Line\n", {}, 6},
      {"a header of another kind", "When,Which,What,Where,Why,How,Who,Whom\n", {}, 6},
      {"a header of names only", "Draw,Ticket,Week,Year,Month,Game,Jackpot,Stars\n", {}, 6},
      {"no header", "", {}, 6},
      {"the columns given", "", std::vector<int>{2, 3, 4, 5, 6, 7}, 6},
      {"the columns given under a header", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n",
       std::vector<int>{3, 4, 5, 6, 7, 8}, 6},
      {"the columns given, one past the line", "", std::vector<int>{3, 4, 5, 6, 7, 8, 9}, 6},
  };
  for (const Case& c : cases) {
    const std::string text = c.header + body;
    const Reading quick = ReadAll(text, c.drawSize, c.columns, false);
    const Reading careful = ReadAll(text, c.drawSize, c.columns, true);
    EXPECT_EQ(quick.lines, careful.lines) << c.what;
    EXPECT_EQ(quick.header, careful.header) << c.what;
    EXPECT_EQ(quick.stop, careful.stop) << c.what;
  }
}

// The fields as views of the line where it holds no quotes, and where a
// quote turns up after the first mark, as the quoted reading gives them.
TEST(DrawHistoryQuick, SplitsTheFieldsOfALine) {
  const struct Case {
    std::string_view text;
    bool marks;
    std::vector<std::string_view> fields;
  } cases[] = {
      {"2024-01-05,3,7,12", true, {"2024-01-05", "3", "7", "12"}},
      {",3,,12,", true, {"", "3", "", "12", ""}},
      {"a;b\tc d", true, {"a", "b", "c d"}},
      {"  3  7\r12 ", false, {"3", "7", "12"}},
      {"", false, {}},
      {"   ", false, {}},
      {"5 Jan,\"1,2\",3", true, {"5 Jan", "1,2", "3"}},    // a quote after the first mark
      {"\"a \"\"b\"\" c\" d", false, {"a \"b\" c", "d"}},  // blanks only, quoted
      {"\"1;2\"", false, {"1;2"}},                         // the marks inside quotes only
      {"\"\" 3", false, {"3"}},
  };
  std::vector<std::string_view> fields;
  std::vector<std::string> quoted;
  for (const Case& c : cases) {
    EXPECT_EQ(SplitFieldsInto(c.text, fields, quoted), c.marks) << c.text;
    EXPECT_EQ(fields, c.fields) << c.text;
    EXPECT_EQ(SplitFields(c.text), std::vector<std::string>(c.fields.begin(), c.fields.end()))
        << c.text;
  }
}

}  // namespace
