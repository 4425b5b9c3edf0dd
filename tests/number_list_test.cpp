#include "wheel/number_list.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  std::vector<int> numbers;  // on success
  const char* error;         // "" for success
};

void ExpectCases(const NumberListRules& rules, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const Outcome<std::vector<int>> read = ReadNumberList(c.text, rules);
    EXPECT_EQ(read.Reason(), c.error) << c.text;
    if (*c.error == '\0' && read) {
      EXPECT_EQ(*read, c.numbers) << c.text;
    }
  }
}

TEST(NumberList, RangesAndCommasInTheOrderGivenWithOneWordingOfEachFault) {
  const NumberListRules rules = NumberListRules::Within(49).WithRanges().PartedBy(" ,");
  ExpectCases(rules, {
                         {"1-5", {1, 2, 3, 4, 5}, ""},
                         {"12,3,7", {12, 3, 7}, ""},
                         {"1-3,10, 20-21", {1, 2, 3, 10, 20, 21}, ""},
                         {"07", {7}, ""},
                         {"5-5", {5}, ""},
                         {"1-50", {}, "50 is outside 1..49"},
                         {"48-999999", {}, "50 is outside 1..49"},
                         {"0", {}, "0 is outside 1..49"},
                         {"1-10,5", {}, "5 is given twice"},
                         {"9-3", {}, "the range 9-3 runs backwards"},
                         {"1-", {}, "\"1-\" is neither a number nor a range like 1-20"},
                         {"a", {}, "\"a\" is neither a number nor a range like 1-20"},
                         {"1--3", {}, "\"1--3\" is neither a number nor a range like 1-20"},
                         {"", {}, "no numbers are given"},
                         {" , ", {}, "no numbers are given"},
                     });
}

TEST(NumberList, WithoutRangesADashIsNoNumberAndTheMostIsKept) {
  const NumberListRules rules = NumberListRules::Within(49).AtMost(3, "a draw has 3");
  ExpectCases(rules, {
                         {"3 7\t12", {3, 7, 12}, ""},
                         {"3 7 12 15", {}, "15 is one number too many: a draw has 3"},
                         {"3 7,12", {}, "\"7,12\" is not a whole number"},
                         {"1-3", {}, "\"1-3\" is not a whole number"},
                         {"-4", {}, "\"-4\" is not a whole number"},
                         {"+4", {}, "\"+4\" is not a whole number"},
                         {"2.0", {}, "\"2.0\" is not a whole number"},
                     });
}

TEST(NumberList, AReaderFindsARepeatAcrossTextsUntilReset) {
  NumberListReader reader(NumberListRules::Within(49));
  EXPECT_TRUE(reader.Read("3 7"));
  EXPECT_EQ(reader.Read("12 07").Reason(), "7 is given twice");
  EXPECT_EQ(reader.Numbers(), (std::vector<int>{3, 7, 12}));
  reader.Reset();
  EXPECT_EQ(reader.NotEmpty().Reason(), "no numbers are given");
  EXPECT_TRUE(reader.Read("7"));
  EXPECT_EQ(reader.Numbers(), (std::vector<int>{7}));
}

}  // namespace
