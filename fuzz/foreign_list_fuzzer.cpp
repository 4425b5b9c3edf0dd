// A list made elsewhere is whatever a user saved from another program. Any
// bytes are read as one: a failure says what is wrong in valid UTF-8, and a
// success hands on only sets of 1 to drawSize different numbers within the
// pool, in ascending order, that its facts count and cover. Each line the
// quick reading of the common form takes, the careful reading takes alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "files/foreign_list.h"
#include "files/set_numbers.h"
#include "files/text_lines.h"
#include "wheel/number_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int pool = 30 + data[0] % 51;
  const int drawSize = 5 + data[1] % 3;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::vector<int> quick;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (!ReadSetInPlainForm(line, pool, drawSize, quick)) continue;
    NumberListReader careful(NumberListRules::Within(pool)
                                 .AtMost(static_cast<std::size_t>(drawSize), "a set has at most")
                                 .PartedBy(" \t,;\""));
    if (!careful.Read(line) || !careful.NotEmpty() || careful.Numbers() != quick) __builtin_trap();
  }
  std::istringstream in(text);
  std::int64_t sets = 0;
  NumberMask numbers;
  const Outcome<ForeignListFacts> facts =
      ReadForeignList(in, pool, drawSize, [&](const LotterySet& set) {
        if (set.size < 1 || set.size > drawSize) __builtin_trap();
        for (std::size_t i = 0; i < set.size; ++i) {
          if (set.numbers[i] < 1 || set.numbers[i] > pool) __builtin_trap();
          if (i > 0 && set.numbers[i] <= set.numbers[i - 1]) __builtin_trap();
        }
        ++sets;
        numbers = numbers | set.Mask();
      });
  if (!facts) {
    if (facts.Reason().empty() || !IsValidUtf8(facts.Reason())) __builtin_trap();
    return 0;
  }
  if (facts->sets != sets || !(facts->numbers == numbers)) __builtin_trap();
  if (sets > 0 && (facts->fewest < 1 || facts->fewest > facts->most || facts->most > drawSize))
    __builtin_trap();
  return 0;
}
