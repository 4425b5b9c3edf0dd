/*
 * Turns dates written in several styles into day counts, and day counts back into text. The reader
 * first collects numbers and a month word, then tells year from day by the count of digits and
 * leaves it to the day count to reject impossible dates. Both conversions use years that begin in
 * March and the same offset, so they must change together.
 */
#include "files/draw_date.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A word's month, 1 to 12, when it begins with the month's English name
// ("Jan", "January", "SEPT"); 0 otherwise.
int MonthOfWord(std::string_view word) {
  if (word.size() < 3) return 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (Lower(word[0]) == kMonths[m][0] && Lower(word[1]) == kMonths[m][1] &&
        Lower(word[2]) == kMonths[m][2]) {
      return static_cast<int>(m) + 1;
    }
  }
  return 0;
}

// The digits are counted with leading zeros, since their count, not the value, marks a year: 02
// has two, 2027 four.
struct Number {
  int value = 0;
  std::size_t digits = 0;
};

}  // namespace

std::optional<std::int32_t> DayNumber(int year, int month, int day) {
  // The month must be checked before it indexes the table; from year 1 on, y is at least 0, so the
  // plain divisions below round down.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap)) return std::nullopt;
  // Counted from 1 March, so that the leap day ends the year.
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  // Months count from March as 0, and (153 * month + 2) / 5 gives the days before each: 0, 31, 61,
  // 92, up to 306 for January.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4 and dayOfEra 135080; 584388 + 135080 - 719468 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

std::string DayText(std::int32_t dayNumber) {
  const int z = dayNumber + 719468;
  // Division truncates towards zero, so a negative z is shifted first: -1 gives era -1 and
  // dayOfEra 146096.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  // Leap days are taken out before dividing: day 1460, a 29 February, becomes 1459 and stays in
  // year 3 instead of opening year 4.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int mp = (5 * dayOfYear + 2) / 153;
  const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const int year = yearOfEra + era * 400 + (month <= 2);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

DrawDate ReadDrawDate(std::string_view text) {
  // The numbers and the month named in words, in the order of the text; a
  // time of day after the date is left out, as are the words of a weekday.
  std::vector<Number> numbers;
  int namedMonth = 0;
  for (std::size_t i = 0; i < text.size() && numbers.size() < 3;) {
    if (IsDigit(text[i])) {
      Number number;
      for (; i < text.size() && IsDigit(text[i]); ++i) {
        // A fifth digit rejects the whole text, so 20270102 gives no date and the value cannot
        // overflow.
        if (++number.digits > 4) return {};
        number.value = number.value * 10 + (text[i] - '0');
      }
      numbers.push_back(number);
    } else if (IsLetter(text[i])) {
      const std::size_t start = i;
      while (i < text.size() && IsLetter(text[i])) ++i;
      const int month = MonthOfWord(text.substr(start, i - start));
      if (month != 0 && namedMonth == 0) namedMonth = month;
    } else {
      ++i;
    }
  }
  DrawDate date;
  if (namedMonth != 0) {
    // 02 Jan 2027, Jan 2, 2027: the day and the year of four digits.
    if (numbers.size() < 2) return {};
    const Number& first = numbers[0];
    const Number& second = numbers[1];
    if (first.digits == 4 && second.digits <= 2) {
      date.dayFirst = DayNumber(first.value, namedMonth, second.value);
    } else if (first.digits <= 2 && second.digits == 4) {
      date.dayFirst = DayNumber(second.value, namedMonth, first.value);
    }
    date.monthFirst = date.dayFirst;
    return date;
  }
  if (numbers.size() < 3) return {};
  const Number &a = numbers[0], &b = numbers[1], &c = numbers[2];
  if (a.digits == 4 && b.digits <= 2 && c.digits <= 2) {
    date.dayFirst = DayNumber(a.value, b.value, c.value);
    date.monthFirst = date.dayFirst;
  } else if (a.digits <= 2 && b.digits <= 2 && c.digits == 4) {
    // In 13/2/2027 the month-first reading stays empty, as there is no month 13.
    date.dayFirst = DayNumber(c.value, b.value, a.value);
    date.monthFirst = DayNumber(c.value, a.value, b.value);
  }
  return date;
}
