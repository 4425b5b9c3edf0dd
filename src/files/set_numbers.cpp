#include "set_numbers.h"

#include <algorithm>
#include <string>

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
