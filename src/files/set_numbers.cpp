#include "set_numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

std::optional<LotterySet> ReadSetInProgramLayout(std::string_view text, int pool, int maxNumbers) {
  const std::size_t fields = text.size() / 3;
  if (text.size() % 3 != 0 || fields == 0 || fields > static_cast<std::size_t>(maxNumbers) ||
      fields > static_cast<std::size_t>(kMaxDraw)) {
    return std::nullopt;
  }
  LotterySet set;
  NumberMask seen;
  for (std::size_t f = 0; f < fields; ++f) {
    const auto blank = static_cast<unsigned char>(text[3 * f]);
    const auto tens = static_cast<unsigned char>(text[3 * f + 1]);
    const unsigned ones = static_cast<unsigned char>(text[3 * f + 2]) - unsigned{'0'};
    const unsigned tensDigit = tens == ' ' ? 0u : tens - unsigned{'0'};
    const unsigned value = tensDigit * 10 + ones;
    if (blank != ' ' || ones > 9 || tensDigit > 9 || value < 1 ||
        value > static_cast<unsigned>(pool) || seen.Has(static_cast<int>(value))) {
      return std::nullopt;
    }
    seen.Add(static_cast<int>(value));
    set.numbers[f] = static_cast<uint8_t>(value);
  }
  set.size = static_cast<uint8_t>(fields);
  return set;
}

bool ReadSetInPlainForm(std::string_view text, int pool, int maxNumbers,
                        std::vector<int>& numbers) {
  const auto most = static_cast<std::size_t>(std::clamp(maxNumbers, 0, kMaxDraw));
  // Gathered apart and handed over at the end, so that no number waits on
  // the vector's size in memory.
  std::array<int, kMaxDraw> found{};
  std::size_t count = 0;
  NumberMask seen;
  // What each byte is: a digit, a separator or anything else.
  enum Kind : uint8_t { kOther, kSeparator, kDigit };
  static constexpr std::array<uint8_t, 256> kKinds = [] {
    std::array<uint8_t, 256> kinds{};
    for (const char c : std::string_view(" \t,;\"")) kinds[static_cast<uint8_t>(c)] = kSeparator;
    for (char c = '0'; c <= '9'; ++c) kinds[static_cast<uint8_t>(c)] = kDigit;
    return kinds;
  }();
  int value = 0;
  int digits = 0;
  // The number that ends here, if one does: false when the line is not of
  // the common form.
  const auto end = [&] {
    if (digits == 0) return true;
    if (value < 1 || value > pool || value > kMaxPool || seen.Has(value) || count >= most) {
      return false;
    }
    seen.Add(value);
    found[count++] = value;
    value = 0;
    digits = 0;
    return true;
  };
  // A comma, semicolon or tab with no number since the one before (or the
  // line's start) parts an empty cell, which the careful reading names.
  bool numberSinceMark = false;
  for (const char c : text) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(c)];
    if (kind == kDigit) {
      if (++digits > 3) return false;
      value = value * 10 + (c - '0');
      numberSinceMark = true;
    } else if (kind == kOther || !end()) {
      return false;
    } else if (c == ',' || c == ';' || c == '\t') {
      if (!numberSinceMark) return false;
      numberSinceMark = false;
    }
  }
  if (!end()) return false;
  numbers.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
  return count > 0;
}

SetLineReader::SetLineReader(int pool, int maxNumbers)
    : numbers_(NumberListRules::Within(pool).AtMost(
          static_cast<std::size_t>(std::clamp(maxNumbers, 0, kMaxDraw)),
          "a set has at most " + std::to_string(std::clamp(maxNumbers, 0, kMaxDraw)))) {}

Outcome<LotterySet> SetLineReader::Read(std::string_view text) {
  numbers_.Reset();
  if (Completion read = numbers_.Read(text); !read) return Failure{read.Reason()};
  if (Completion some = numbers_.NotEmpty(); !some) return Failure{some.Reason()};
  LotterySet set;
  for (const int n : numbers_.Numbers()) set.numbers[set.size++] = static_cast<uint8_t>(n);
  return set;
}
