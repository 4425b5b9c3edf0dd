#include "set_numbers.h"

#include <string>

#include "text/shown_text.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string ReadSetLine(std::string_view text, int pool, int maxNumbers, LotterySet& set) {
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
      if (c < '0' || c > '9') return "holds " + Quoted(word) + ", which is not a whole number";
      value = value * 10 + (c - '0');
      if (value > 999) break;
    }
    if (value < 1 || value > pool) {
      return "holds " + Excerpt(word) + ", outside 1.." + std::to_string(pool);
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
