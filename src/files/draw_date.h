// The date of a past draw as a count of days, read from the text a results
// file gives it: 2027-01-02, 02.01.2027, 1/2/2027, Sat 02 Jan 2027,
// Jan 2, 2027. Numbers alone cannot tell 1/2/2027 in the one order from the
// other, so such a date is read both ways and the file as a whole decides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar; none
// when there is no such day.
[[nodiscard]] std::optional<std::int32_t> DayNumber(int year, int month, int day);
// "2027-01-02" of a day number.
[[nodiscard]] std::string DayText(std::int32_t dayNumber);

struct DrawDate {
  // The day when the date's numbers are read day first (02/01/2027 is the
  // 2nd of January), and when read month first (the 1st of February); the
  // same day for a date that says which is which; none where that reading
  // is no date.
  std::optional<std::int32_t> dayFirst, monthFirst;
};
[[nodiscard]] DrawDate ReadDrawDate(std::string_view text);
