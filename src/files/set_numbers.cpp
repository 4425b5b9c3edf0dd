#include "set_numbers.h"

#include <string>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The set of a line as the program writes it, each number right-aligned in
// three characters after a blank ("  3 11 17"): read field by field without
// looking at each character's kind. False for any other line, or a number
// outside 1..pool, a repeat or too many, which the careful reading below
// then names.
bool ReadFieldsOfThree(std::string_view text, int pool, int maxNumbers, LotterySet& set) {
  const std::size_t fields = text.size() / 3;
  if (text.size() % 3 != 0 || fields == 0 || fields > static_cast<std::size_t>(maxNumbers) ||
      fields > static_cast<std::size_t>(kMaxDraw)) {
    return false;
  }
  NumberMask seen;
  for (std::size_t f = 0; f < fields; ++f) {
    const auto blank = static_cast<unsigned char>(text[3 * f]);
    const auto tens = static_cast<unsigned char>(text[3 * f + 1]);
    const unsigned ones = static_cast<unsigned char>(text[3 * f + 2]) - unsigned{'0'};
    const unsigned tensDigit = tens == ' ' ? 0u : tens - unsigned{'0'};
    const unsigned value = tensDigit * 10 + ones;
    if (blank != ' ' || ones > 9 || tensDigit > 9 || value < 1 ||
        value > static_cast<unsigned>(pool) || seen.Has(static_cast<int>(value))) {
      return false;
    }
    seen.Add(static_cast<int>(value));
    set.numbers[f] = static_cast<uint8_t>(value);
  }
  set.size = static_cast<uint8_t>(fields);
  return true;
}
}  // namespace

std::string ReadSetLine(std::string_view text, int pool, int maxNumbers, LotterySet& set) {
  set = LotterySet{};
  if (ReadFieldsOfThree(text, pool, maxNumbers, set)) return {};
  set = LotterySet{};
  NumberMask seen;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) break;
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    const std::string_view word = text.substr(start, at - start);
    int value = 0;
    for (char c : word) {
      if (c < '0' || c > '9')
        return "holds \"" + std::string(word) + "\", which is not a whole number";
      value = value * 10 + (c - '0');
      if (value > 999) break;
    }
    if (value < 1 || value > pool) {
      return "holds " + std::string(word) + ", outside 1.." + std::to_string(pool);
    }
    if (seen.Has(value)) return "holds " + std::to_string(value) + " twice";
    if (set.size == maxNumbers || set.size == kMaxDraw) {
      return "holds more than " + std::to_string(maxNumbers) + " numbers";
    }
    seen.Add(value);
    set.numbers[set.size++] = static_cast<uint8_t>(value);
  }
  if (set.size == 0) return "holds no numbers";
  return {};
}
