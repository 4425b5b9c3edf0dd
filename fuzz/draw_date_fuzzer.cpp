// The date field of a results file is whatever the lottery's site wrote. Any
// bytes read as a date give days that are days: each written as a date of
// its own reads back as the same day both ways.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/draw_date.h"

namespace {

void ExpectADay(const std::optional<std::int32_t>& day) {
  if (!day) return;
  const std::string text = DayText(*day);
  const DrawDate again = ReadDrawDate(text);
  if (again.dayFirst != day || again.monthFirst != day) __builtin_trap();
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  if (DayNumber(year, month, std::stoi(text.substr(8, 2))) != day) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const DrawDate date = ReadDrawDate(std::string_view(reinterpret_cast<const char*>(data), size));
  ExpectADay(date.dayFirst);
  ExpectADay(date.monthFirst);
  return 0;
}
