#include "text/text_forms.h"

#include <gtest/gtest.h>

TEST(TextForms, NumberTextAndNumericForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {7, " 7"},       {0, " 0"},    {-3, "-3"},     {30, " 30"}, {3176716400.0, " 3176716400"},
      {12.5, " 12.5"}, {0.5, " .5"}, {-0.25, "-.25"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(NumericForm(c.value), std::string(c.text) + " ") << c.value;
  }
  EXPECT_EQ(NumberText(49), " 49");
  EXPECT_EQ(NumericForm(6), " 6 ");
}

TEST(TextForms, NumericValueReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{" 49", 49},     {"6", 6},     {"", 0},    {"abc", 0}, {"5.", 5}, {".", 0},
               {"12.5x", 12.5}, {" 1 2", 12}, {"-4", -4}, {"0", 0},   {"07", 7}, {"\x1b", 0},
               {"N", 0},        {"3e2", 300}, {"3e", 3},  {"--1", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(TextForms, PrintUsingPictures) {
  struct Case {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {
      {"##.##", 25.0, "25.00"},    {"##.##", 0.5, " 0.50"},         {"##.##", -1.5, "-1.50"},
      {"##.##", 100.0, "%100.00"}, {"####.#", 0.18, "   0.2"},      {"####.#", 35.0, "  35.0"},
      {"####.#", 0.04, "   0.0"},  {"####.#", 12345.0, "%12345.0"}, {"######.#", 2.26, "     2.3"},
      {"##.##", -0.001, " 0.00"},  {"##.##", 4.625, " 4.63"},       {"####.#", 0.25, "   0.3"}};
  for (const auto& c : cases) EXPECT_EQ(PrintUsing(c.picture, c.value), c.text) << c.value;
}

TEST(TextForms, FormatCountPutsAtMostTwoCommas) {
  struct Case {
    uint64_t count;
    const char* text;
  } cases[] = {{0, "0"},
               {28, "28"},
               {999, "999"},
               {1000, "1,000"},
               {38760, "38,760"},
               {123456, "123,456"},
               {1234567, "1,234,567"},
               {12345678, "12,345,678"},
               {123456789, "123,456,789"},
               {3176716400ULL, "3176,716,400"}};
  for (const auto& c : cases) EXPECT_EQ(FormatCount(c.count), c.text) << c.count;
}

// The command line's counts: a comma between every three digits, and the
// word for one only for exactly one.
TEST(TextForms, GroupedCountsAndPlurals) {
  struct Case {
    uint64_t count;
    const char* grouped;
    const char* sets;
  } cases[] = {{0, "0", "0 sets"},
               {1, "1", "1 set"},
               {999, "999", "999 sets"},
               {1000, "1,000", "1,000 sets"},
               {1000000, "1,000,000", "1,000,000 sets"},
               {3176716400ULL, "3,176,716,400", "3,176,716,400 sets"},
               {UINT64_MAX, "18,446,744,073,709,551,615", "18,446,744,073,709,551,615 sets"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GroupedCount(c.count), c.grouped);
    EXPECT_EQ(Plural(c.count, "set", "sets"), c.sets);
  }
}

TEST(TextForms, RoundToWholeTakesHalvesToEven) {
  EXPECT_EQ(RoundToWhole(0.5), 0);
  EXPECT_EQ(RoundToWhole(1.5), 2);
  EXPECT_EQ(RoundToWhole(2.5), 2);
  EXPECT_EQ(RoundToWhole(2.6), 3);
  EXPECT_EQ(RoundToWhole(-1.5), -2);
  EXPECT_EQ(RoundToWhole(48.7), 49);
}

TEST(TextForms, KeysTrimsAndPadding) {
  EXPECT_EQ(UpperKey("d"), "D");
  EXPECT_EQ(UpperKey("5"), "5");
  EXPECT_EQ(UpperKey(std::string("\0H", 2)), std::string("\0H", 2));
  EXPECT_EQ(TrimBlanks("  7 "), "7");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimLeadingBlanks(" 6"), "6");
  EXPECT_EQ(PadTo("ab", 4), "ab  ");
  EXPECT_EQ(PadTo("abcdef", 4), "abcdef");
}
