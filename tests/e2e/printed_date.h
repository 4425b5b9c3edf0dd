// The date and time line of a print-out's page header, the one line that
// changes from run to run.
#pragma once

#include <regex>

// The date, three blanks and the time as the program writes it: two digits of
// the hour up to 12 in the morning, a blank and one or two digits after noon
// (" 1:05 p.m.", " 11:59 p.m.").
inline const std::regex& PrintedDateAndTime() {
  static const std::regex line(
      R"( \d\d-\d\d-\d{4}   (\d\d:\d\d a\.m\.| [1-9]:\d\d p\.m\.| 1[01]:\d\d p\.m\.))");
  return line;
}
