// The dates of results files read as days, in both orders where the numbers
// leave it open.
#include "files/draw_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "table_test.h"

namespace {

// Day 0 is 1970-01-01, and earlier dates count below zero. The walk over 1600 to 2400 keeps its
// own count beside DayNumber, so a gap, a repeated day or a valid date refused puts the two out of
// step.
TEST(DrawDate, DayNumbersAndTheirTextGoBothWays) {
  EXPECT_EQ(DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(DayNumber(1969, 12, 31), -1);
  // 30 years of 365 days and 7 leap days make 10957 for 2000-01-01; January's 31 and February's 29
  // days bring it to 11017.
  EXPECT_EQ(DayNumber(2000, 3, 1), 11017);
  std::int32_t next = *DayNumber(1600, 1, 1);
  for (int year = 1600; year <= 2400; ++year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    EXPECT_EQ(DayNumber(year, 2, 29).has_value(), leap) << year;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const std::optional<std::int32_t> number = DayNumber(year, month, day);
        // The loops try 31 days in each month; a date that does not exist has no number and must
        // not move the count on.
        if (!number) continue;
        ASSERT_EQ(*number, next) << year << "-" << month << "-" << day;
        ++next;
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        ASSERT_EQ(DayText(*number), text);
      }
    }
  }
  EXPECT_EQ(DayNumber(2027, 4, 31), std::nullopt);
  EXPECT_EQ(DayNumber(2027, 13, 1), std::nullopt);
  EXPECT_EQ(DayNumber(2027, 0, 1), std::nullopt);
}

TEST(DrawDate, ReadsTheFormsOfResultsFiles) {
  const std::optional<std::int32_t> none;
  const auto day = [](int year, int month, int d) { return DayNumber(year, month, d); };
  struct Read {
    // Each is empty where the text gives no date in that order.
    std::optional<std::int32_t> dayFirst, monthFirst;
    bool operator==(const Read&) const = default;
  };
  // "1/2/2027" is 1 February with the day first and 2 January with the month first. "31/12/2026"
  // has only the first reading, as there is no month 31. A year in front or a month's name makes
  // both readings agree, while a two-digit year or a bare run of digits gives neither.
  const TestCase<std::string, Read> cases[] = {
      {"2027-01-02", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"2027/1/2", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"2027-01-02 20:15", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"02.01.2027", {day(2027, 1, 2), day(2027, 2, 1)}},
      {"1/2/2027", {day(2027, 2, 1), day(2027, 1, 2)}},
      {"31/12/2026", {day(2026, 12, 31), none}},
      {"12/31/2026", {none, day(2026, 12, 31)}},
      {"Sat 02 Jan 2027", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"Jan 2, 2027", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"2-JAN-2027", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"Saturday, 2 January 2027", {day(2027, 1, 2), day(2027, 1, 2)}},
      {"2024-02-29", {day(2024, 2, 29), day(2024, 2, 29)}},
      {"2027-02-29", {none, none}},
      {"31 Feb 2027", {none, none}},
      {"02.01.27", {none, none}},
      {"20270102", {none, none}},
      {"Wed", {none, none}},
      {"", {none, none}},
  };
  ExpectEachCase<std::string, Read>(cases, [](const std::string& text) {
    const DrawDate read = ReadDrawDate(text);
    return Read{read.dayFirst, read.monthFirst};
  });
}

}  // namespace
