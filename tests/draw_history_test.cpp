#include "files/draw_history.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <utility>

namespace {

TEST(DrawLine, TakesTheNumbersWithinThePoolWhenTheyAreTheDrawExactly) {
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
      // More numbers than the draw: nothing says which are drawn.
      {"2024-01-05,3,7,12,15,21,30,44,2",
       {},
       "",
       "holds 8 numbers within 1..49, a draw has 6, "
       "and nothing says which are drawn: name their columns with --columns"},
      {"12,2027-01-02,2,8,15,16,18,41,9", {}, "", "holds 8 numbers"},
      {"2024-01-05,3,7,12,15,21,30,3", {}, "", "holds 7 numbers"},  // a bonus that repeats one
      // A date with the month's name is no number of the draw.
      {"Sat 02 Jan 2027  2 8 15 16 18 41", {2, 8, 15, 16, 18, 41}, "Sat 02 Jan 2027", ""},
      {"January 2 2027 2 8 15 16 18 41", {2, 8, 15, 16, 18, 41}, "January 2 2027", ""},
      {"Sat 02 Jan 2027  2 8 15 16 18 41  Bonus 9", {}, "", "holds 7 numbers"},
      {"2027-01-02,\"the \"\"big\"\", one\",2,8,15,16,18,41",
       {2, 8, 15, 16, 18, 41},
       "2027-01-02",
       ""},
      {"3 7 12 15 21 49", {3, 7, 12, 15, 21, 49}, "", ""},  // the pool's highest
      {"\"05/01/2024\",\"03\",\"07\",\"12\",\"15\",\"21\",\"30\"",
       {3, 7, 12, 15, 21, 30},
       "05/01/2024",
       ""},
      {"5.1.2024 21 15 12 7 3 30", {21, 15, 12, 7, 3, 30}, "5.1.2024", ""},
      // A draw number and a year are out of the pool and no part of the draw.
      {"1734;2024-01-05;3;7;12;15;21;30", {3, 7, 12, 15, 21, 30}, "2024-01-05", ""},
      {"Sat,\"5 Jan, 2024\",3,7,12,15,21,30", {3, 7, 12, 15, 21, 30}, "", ""},
      {"Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6", {}, "", "holds no numbers within 1..49"},
      {"2024-01-05,3,7,12", {}, "", "holds only 3 numbers within 1..49, a draw has 6"},
      {"3,7,12,15,21,50", {}, "", "holds only 5 numbers within 1..49, a draw has 6"},
      {"3,7,12,15,x21,30", {}, "", "holds only 5 numbers"},
      {"3,7,12,7,21,30", {}, "", "7 is given twice"},
      {"3,07,12,7,21,30", {}, "", "7 is given twice"},
      {"99999999999999999999,3,7,12,15,21,30", {3, 7, 12, 15, 21, 30}, "", ""},
  };
  for (const Case& c : cases) {
    const Outcome<PastDraw> draw = ReadDrawLine(c.text, 49, 6);
    if (c.numbers.empty()) {
      ASSERT_FALSE(draw) << c.text;
      EXPECT_EQ(draw.Reason().substr(0, std::string(c.reason).size()), c.reason) << c.text;
      continue;
    }
    ASSERT_TRUE(draw) << c.text << ": " << draw.Reason();
    EXPECT_EQ(draw->numbers, c.numbers) << c.text;
    EXPECT_EQ(draw->date.value_or(""), c.date) << c.text;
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
  EXPECT_EQ(history.skipped[0].reason,
            "holds only 3 numbers in its drawn-number columns, a draw has 5");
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
  std::string file = "Draw,Date,Main numbers,,,,,,,Bonus\r\n";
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
    ASSERT_EQ(history.draws[d].line, static_cast<std::int64_t>(d) + 2);
  }
}

// The draws of a file as numbers only, for comparing with what was written.
std::vector<std::vector<int>> NumbersOf(const DrawHistory& history) {
  std::vector<std::vector<int>> numbers;
  for (const PastDraw& draw : history.draws) numbers.push_back(draw.numbers);
  return numbers;
}

DrawHistory Read(const std::string& text, int pool, int drawSize,
                 std::optional<std::vector<int>> columns = std::nullopt) {
  std::istringstream in(text);
  return ReadDrawHistory(in, pool, drawSize, std::move(columns));
}

TEST(ColumnNames, BallsAndNumbersWithAnIndexOrTogetherAndNothingElse) {
  struct Case {
    const char* name;
    ColumnRole role;
  };
  const Case cases[] = {
      {"Ball 1", ColumnRole::kBall},
      {"NUMBER DRAWN 2", ColumnRole::kBall},
      {"N3", ColumnRole::kBall},
      {"n6", ColumnRole::kBall},
      {"Zahl 4", ColumnRole::kBall},
      {"Boule 5", ColumnRole::kBall},
      {"Numero 6", ColumnRole::kBall},
      {"Num\xC3\xA9ro 6", ColumnRole::kBall},
      {"N\xC3\xBAmero_2", ColumnRole::kBall},
      {"Kugel#1", ColumnRole::kBall},
      {"Winning Numbers", ColumnRole::kAllNumbers},
      {"Main numbers", ColumnRole::kAllNumbers},
      {"Gewinnzahlen", ColumnRole::kAllNumbers},
      {"Draw Date", ColumnRole::kDate},
      {"DRAW DATE", ColumnRole::kDate},
      {"Date", ColumnRole::kDate},
      {"Datum", ColumnRole::kDate},
      {"Fecha del sorteo", ColumnRole::kDate},
      {"DrawDate", ColumnRole::kDate},
      {"drawdate", ColumnRole::kDate},
      {"Ziehungsdatum", ColumnRole::kDate},
      {"Day", ColumnRole::kNeverDrawn},
      {"Tag", ColumnRole::kNeverDrawn},
      {"jour_de_tirage", ColumnRole::kNeverDrawn},
      {"Line", ColumnRole::kNeverDrawn},
      {"Ticket", ColumnRole::kNeverDrawn},
      {"DrawNumber", ColumnRole::kNeverDrawn},
      {"DRAW NUMBER", ColumnRole::kNeverDrawn},
      {"SEQUENCE NUMBER", ColumnRole::kNeverDrawn},
      {"PRODUCT", ColumnRole::kNeverDrawn},
      {"Game", ColumnRole::kNeverDrawn},
      {"BONUS NUMBER", ColumnRole::kNeverDrawn},
      {"Bonus #", ColumnRole::kNeverDrawn},
      {"Bonus Ball", ColumnRole::kNeverDrawn},
      {"Extra 1", ColumnRole::kNeverDrawn},
      {"Supplementary 1", ColumnRole::kNeverDrawn},
      {"Powerball", ColumnRole::kNeverDrawn},
      {"Power Play", ColumnRole::kNeverDrawn},
      {"Mega Ball", ColumnRole::kNeverDrawn},
      {"Megaplier", ColumnRole::kNeverDrawn},
      {"Lucky Star 1", ColumnRole::kNeverDrawn},
      {"Star 2", ColumnRole::kNeverDrawn},
      {"\xC3\x89toile 1", ColumnRole::kNeverDrawn},
      {"Superzahl", ColumnRole::kNeverDrawn},
      {"Zusatzzahl", ColumnRole::kNeverDrawn},
      {"Additional Number 1", ColumnRole::kNeverDrawn},
      {"Multiplier", ColumnRole::kNeverDrawn},
      {"Machine", ColumnRole::kNeverDrawn},
      {"Ball Set", ColumnRole::kNeverDrawn},
      {"Jackpot", ColumnRole::kNeverDrawn},
      {"Prize 1", ColumnRole::kNeverDrawn},
      {"Comment", ColumnRole::kOther},
      {"Number", ColumnRole::kOther},
      {"", ColumnRole::kOther},
  };
  for (const Case& c : cases) EXPECT_EQ(ColumnRoleOf(c.name), c.role) << c.name;
}

TEST(DrawHistory, AHeaderNamesTheColumnsOfTheDrawnNumbers) {
  struct Case {
    const char* layout;
    std::string text;
    int pool, drawSize;
    std::vector<std::vector<int>> draws;
    const char* firstDate;
  };
  const Case cases[] = {
      {"an operator's file with a draw number that is also a ball",
       "PRODUCT,DRAW NUMBER,SEQUENCE NUMBER,DRAW DATE,NUMBER DRAWN 1,NUMBER DRAWN 2,"
       "NUMBER DRAWN 3,NUMBER DRAWN 4,NUMBER DRAWN 5,NUMBER DRAWN 6,BONUS NUMBER\n"
       "649,1,0,1982-06-12,3,11,12,14,41,43,13\n"
       "649,12,0,1982-06-19,8,12,24,30,39,48,44\n",
       49,
       6,
       {{3, 11, 12, 14, 41, 43}, {8, 12, 24, 30, 39, 48}},
       "1982-06-12"},
      {"all the numbers in one field",
       "Draw Date,Winning Numbers,Bonus #\r\n"
       "01/06/2024,03 07 12 15 28 44,09\r\n"
       "01/13/2024,\"9,21,26,30,33,41\",02\r\n"
       "01/20/2024,5-12-19-21-30-47,33\r\n",
       49,
       6,
       {{3, 7, 12, 15, 28, 44}, {9, 21, 26, 30, 33, 41}, {5, 12, 19, 21, 30, 47}},
       "01/06/2024"},
      {"balls after a bonus and a star",
       "Datum;Superzahl;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5\n"
       "02.01.2024;7;1;2;3;4;5\n",
       30,
       5,
       {{1, 2, 3, 4, 5}},
       "02.01.2024"},
      {"a header that names none: the numbers within the pool",
       "When;A;B;C;D;E;F\n2024-01-01;1;2;3;4;5;6\n",
       49,
       6,
       {{1, 2, 3, 4, 5, 6}},
       "2024-01-01"},
      {"a header without a draw naming a draw-number column",
       "Draw;When;A;B;C;D;E;F\n9;2024-01-01;1;2;3;4;5;6\n",
       49,
       6,
       {{1, 2, 3, 4, 5, 6}},
       "2024-01-01"},
  };
  for (const Case& c : cases) {
    const DrawHistory history = Read(c.text, c.pool, c.drawSize);
    EXPECT_EQ(history.headerLine, 1) << c.layout;
    EXPECT_EQ(NumbersOf(history), c.draws) << c.layout;
    EXPECT_TRUE(history.skipped.empty()) << c.layout << ": " << history.skipped[0].reason;
    ASSERT_FALSE(history.draws.empty()) << c.layout;
    EXPECT_EQ(history.draws[0].date.value_or(""), c.firstDate) << c.layout;
  }
}

TEST(DrawHistory, NamedColumnsThatDoNotHoldADrawAreSkippedNeverReadWrongly) {
  const DrawHistory history = Read(
      "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n"
      "2024-01-06,3,7,12,15,28,,9\n"    // a ball missing: the bonus is not taken
      "2024-01-13,3,7,12,15,28,50,9\n"  // a ball outside the pool
      "2024-01-20,3,7,12,15,28,7,9\n"   // a ball twice
      "2024-01-27,3,7,12,15,28,x,9\n"   // not a number
      "2024-02-03,3,7,12,15,28,44,9\n",
      49, 6);
  EXPECT_EQ(NumbersOf(history), (std::vector<std::vector<int>>{{3, 7, 12, 15, 28, 44}}));
  ASSERT_EQ(history.skipped.size(), 4u);
  EXPECT_EQ(history.skipped[0].line, 2);
  EXPECT_EQ(history.skipped[0].reason,
            "holds only 5 numbers in its drawn-number columns, a draw has 6");
  EXPECT_EQ(history.skipped[1].reason, "50 is outside 1..49");
  EXPECT_EQ(history.skipped[2].reason, "7 is given twice");
  EXPECT_EQ(history.skipped[3].reason, "\"x\" is not a whole number");
  // More numbers in the one field than are drawn.
  const DrawHistory many = Read("Date,Winning Numbers\n2024-01-06,1 2 3 4 5 6 7\n", 49, 6);
  ASSERT_EQ(many.skipped.size(), 1u);
  EXPECT_EQ(many.skipped[0].reason, "7 is one number too many: a draw has 6");
}

TEST(DrawHistory, ColumnsGivenAreTheDrawnNumbersOfAnyFile) {
  const std::string text =
      "x,y,z,when,a,b,c,d,e,f\n"
      "649,1,0,1982-06-12,3,11,12,14,41,43\n";
  const DrawHistory history = Read(text, 49, 6, std::vector<int>{5, 6, 7, 8, 9, 10});
  EXPECT_EQ(history.headerLine, 1);
  EXPECT_EQ(NumbersOf(history), (std::vector<std::vector<int>>{{3, 11, 12, 14, 41, 43}}));
  EXPECT_EQ(history.draws[0].date.value_or(""), "1982-06-12");
  const DrawHistory fewer = Read(text, 49, 6, std::vector<int>{5, 6, 7, 8, 9, 10, 11});
  ASSERT_EQ(fewer.draws.size(), 1u);  // a column past the line's end holds nothing
}

TEST(DrawHistory, AnyEncodingReadsAsUtf8) {
  const std::string draw = "2024-01-06;3;7;12;15;28;44\n";
  const auto utf16 = [](const std::u16string& text, bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
      const char low = static_cast<char>(unit & 0xFF);
      const char high = static_cast<char>(unit >> 8);
      bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  const std::u16string draw16 = u"2024-01-06;3;7;12;15;28;44\r\n";
  struct Case {
    const char* encoding;
    std::string text;
    const char* date;
  };
  const Case cases[] = {
      {"UTF-8", "06-f\xC3\xA9vr.-2024;3;7;12;15;28;44\n", "06-f\xC3\xA9vr.-2024"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + draw, "2024-01-06"},
      {"Latin-1", "06-f\xE9vr.-2024;3;7;12;15;28;44\n", "06-f\xC3\xA9vr.-2024"},
      {"UTF-16 little-endian", utf16(draw16, true), "2024-01-06"},
      {"UTF-16 big-endian", utf16(draw16, false), "2024-01-06"},
      {"UTF-16 beyond Latin-1 and beyond 16 bits",
       utf16(u"01\u20AC-2\U0001F600;3;7;12;15;28;44", true), "01\xE2\x82\xAC-2\xF0\x9F\x98\x80"},
      {"a control character", "2024-\x1B[2J;3;7;12;15;28;44\n", "2024-?[2J"},
  };
  for (const Case& c : cases) {
    const DrawHistory history = Read(c.text, 49, 6);
    ASSERT_EQ(history.draws.size(), 1u) << c.encoding;
    EXPECT_EQ(history.draws[0].numbers, (std::vector<int>{3, 7, 12, 15, 28, 44})) << c.encoding;
    EXPECT_EQ(history.draws[0].date.value_or(""), c.date) << c.encoding;
    EXPECT_TRUE(IsValidUtf8(*history.draws[0].date)) << c.encoding;
  }
}

TEST(DrawHistory, ALongLineIsSkippedAndNoTextStopsTheReading) {
  const std::string good = "3 7 12 15 28 44\n";
  const DrawHistory longLine = Read(good + std::string(70000, '1') + "\n" + good, 49, 6);
  EXPECT_EQ(longLine.draws.size(), 2u);
  ASSERT_EQ(longLine.skipped.size(), 1u);
  EXPECT_EQ(longLine.skipped[0].line, 2);
  EXPECT_EQ(longLine.skipped[0].reason, "is longer than 64 KiB");

  const DrawHistory zeros = Read(good + std::string(1000, '\0'), 49, 6);
  EXPECT_EQ(zeros.draws.size(), 1u);
  EXPECT_EQ(zeros.stopReason, "line 2 holds a zero byte: this is not a text file");

  const DrawHistory endless = Read(good + std::string(kRunawayLine + 10, 'a'), 49, 6);
  EXPECT_EQ(endless.stopReason,
            "line 2 runs on for more than 16 MiB without a line end: this is not a file of lines");
}

}  // namespace

namespace {

// A results file as players bring it, and what reading it must give.
struct FileCase {
  const char* layout;
  std::string text;
  std::optional<std::vector<int>> columns;
  std::vector<std::vector<int>> draws;
  std::vector<std::string> dates;  // of the draws, "" for none
  std::int64_t headerLine;
  std::string stop;  // why reading stops, "" where it reads to the end
};

TEST(DrawHistory, ANumberTooManyIsNeverGuessedAtAndTheDateIsTheDateColumn) {
  const std::vector<int> d1 = {2, 8, 15, 16, 18, 41}, d2 = {1, 5, 7, 22, 30, 44};
  const std::string tooMany =
      "line 1 holds 7 numbers within 1..49, a draw has 6, and nothing says which are drawn: "
      "name their columns with --columns";
  const std::string web =
      "Sat 02 Jan 2027  2 8 15 16 18 41  Bonus 9\nSat 09 Jan 2027  1 5 7 22 30 44  Bonus 3\n";
  const std::string german =
      "Nr.;Datum;1;2;3;4;5;6;ZZ;SZ\n1;02.01.2027;2;8;15;16;18;41;9;4\n"
      "2;09.01.2027;1;5;7;22;30;44;3;0\n";
  const FileCase cases[] = {
      {"copied from a web page", web, std::nullopt, {}, {}, 0, tooMany},
      {"copied from a web page, the columns named",
       web,
       std::vector<int>{5, 6, 7, 8, 9, 10},
       {d1, d2},
       {"Sat 02 Jan 2027", "Sat 09 Jan 2027"},
       0,
       ""},
      {"a draw number before the date",
       "12,2027-01-02,2,8,15,16,18,41,9\n13,2027-01-09,1,5,7,22,30,44,3\n",
       std::nullopt,
       {},
       {},
       0,
       "line 1 holds 8 numbers within 1..49, a draw has 6, and nothing says which are drawn: "
       "name their columns with --columns"},
      {"a header whose columns are numbered",
       german,
       std::nullopt,
       {},
       {},
       1,
       "line 2 holds 9 numbers within 1..49, a draw has 6, and nothing says which are drawn: "
       "name their columns with --columns"},
      {"a header whose columns are numbered, the columns named",
       german,
       std::vector<int>{3, 4, 5, 6, 7, 8},
       {d1, d2},
       {"02.01.2027", "09.01.2027"},
       1,
       ""},
      {"a day before the date",
       "Draw,Day,Date,N1,N2,N3,N4,N5,N6\n1,Sat,2027-01-02,2,8,15,16,18,41\n"
       "2,Sat,2027-01-09,1,5,7,22,30,44\n",
       std::nullopt,
       {d1, d2},
       {"2027-01-02", "2027-01-09"},
       1,
       ""},
      {"a French weekday before the date",
       "jour_de_tirage;date_de_tirage;boule_1;boule_2;boule_3;boule_4;boule_5;boule_6\n"
       "SAMEDI;02/01/2027;2;8;15;16;18;41\n",
       std::nullopt,
       {d1},
       {"02/01/2027"},
       1,
       ""},
      {"the date's name in one word",
       "DrawDate;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6\n2 Jan 2027;2;8;15;16;18;41\n",
       std::nullopt,
       {d1},
       {"2 Jan 2027"},
       1,
       ""},
      {"a date column after a column like a date",
       "Code,Ziehungsdatum,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n"
       "A-7,Jan 2 2027,2,8,15,16,18,41\n",
       std::nullopt,
       {d1},
       {"Jan 2 2027"},
       1,
       ""},
      {"lines ended by a carriage return alone",
       "2 8 15 16 18 41\r1 5 7 22 30 44\r",
       std::nullopt,
       {d1, d2},
       {"", ""},
       0,
       ""},
      {"a quoted field holding quotes and a comma",
       "Date,Comment,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n"
       "2027-01-02,\"the \"\"big\"\", one\",2,8,15,16,18,41\n",
       std::nullopt,
       {d1},
       {"2027-01-02"},
       1,
       ""},
      {"a first line holding the pool's highest number",
       "3 7 12 15 21 49\n2 8 15 16 18 41\n",
       std::nullopt,
       {{3, 7, 12, 15, 21, 49}, d1},
       {"", ""},
       0,
       ""},
      {"a first line with a fault",
       "3 7 12 15 21 x\n2 8 15 16 18 41\n",
       std::nullopt,
       {d1},
       {""},
       0,
       ""},
  };
  for (const FileCase& c : cases) {
    const DrawHistory history = Read(c.text, 49, 6, c.columns);
    EXPECT_EQ(NumbersOf(history), c.draws) << c.layout;
    std::vector<std::string> dates;
    for (const PastDraw& draw : history.draws) dates.push_back(draw.date.value_or(""));
    EXPECT_EQ(dates, c.dates) << c.layout;
    EXPECT_EQ(history.headerLine, c.headerLine) << c.layout;
    EXPECT_EQ(history.stopReason, c.stop) << c.layout;
  }
}

TEST(DrawHistory, ALineOfExactly64KiBIsReadAndOneByteMoreIsSkipped) {
  const std::string draw = "2 8 15 16 18 41";
  const auto padded = [&](std::size_t length) {
    return draw + std::string(length - draw.size(), ' ');
  };
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const DrawHistory history =
        Read(padded(kLongestTextLine) + end + padded(kLongestTextLine + 1) + end + draw, 49, 6);
    EXPECT_EQ(history.draws.size(), 2u) << "ended by " << std::string(end).size();
    ASSERT_EQ(history.skipped.size(), 1u);
    EXPECT_EQ(history.skipped[0].line, 2);
    EXPECT_EQ(history.skipped[0].reason, "is longer than 64 KiB");
  }
}

}  // namespace
