// The quick reading of another program's set line in its common form
// against the careful reading of such lines: whatever the quick one takes,
// the careful one takes alike; whatever the careful one refuses, the quick
// one leaves to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/set_numbers.h"
#include "wheel/number_list.h"

namespace {

// The careful reading of a line of a list made elsewhere.
std::optional<std::vector<int>> CarefulSet(std::string_view text, int pool, int drawSize) {
  NumberListReader reader(NumberListRules::Within(pool)
                              .AtMost(static_cast<std::size_t>(drawSize), "a set has at most")
                              .PartedBy(" \t,;\""));
  if (!reader.Read(text) || !reader.NotEmpty()) return std::nullopt;
  return reader.Numbers();
}

TEST(SetPlainForm, TakesWhatTheCarefulReadingTakesAndLeavesTheRest) {
  const struct Case {
    const char* text;
    bool common;  // the quick reading takes it
  } cases[] = {
      {"3 7 12 15 21 30", true},
      {"3,7,12,15,21,30", true},
      {"3;7;12;15;21;30", true},
      {"3\t7 ,12, 15;\"21\" 30  ", true},
      // An empty cell between commas, semicolons or tabs, or before the first
      // number, is a number missing, which the careful reading of a list names.
      {"\t3\t7 ,12,, 15;\"21\" 30  ", false},
      {"3,5,9,,25,41", false},
      {",3,5", false},
      {"\"3\",\"7\",\"12\"", true},
      {"49", true},
      {"007 012", true},
      {"0007", false},  // the careful reading takes it as 7
      {"3 7 12 15 21 30 44", false},
      {"3 7 12 15 21 3", false},
      {"3 7 12 15 21 50", false},
      {"0 7 12", false},
      {"", false},
      {" , ; ", false},
      {"3 7 x12", false},
      {"3-7", false},
      {"3.7", false},
      {"3 7\r", false},
      {"\xEF\xBC\x93 7", false},  // a fullwidth digit
      {"1000 7", false},
  };
  std::vector<int> numbers;
  for (const Case& c : cases) {
    const bool quick = ReadSetInPlainForm(c.text, 49, 6, numbers);
    const std::optional<std::vector<int>> careful = CarefulSet(c.text, 49, 6);
    EXPECT_EQ(quick, c.common) << c.text;
    if (quick) {
      ASSERT_TRUE(careful.has_value()) << c.text;
      EXPECT_EQ(numbers, *careful) << c.text;
    }
  }
}

}  // namespace
