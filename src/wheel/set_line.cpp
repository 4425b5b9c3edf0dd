#include "wheel/set_line.h"

#include "text/text_forms.h"

std::array<std::string_view, 7> SetPositionViews(std::string_view setLine) {
  std::array<std::string_view, 7> positions;
  positions[0] = TrimBlanksView(setLine.substr(0, 4));
  for (std::size_t j = 2; j <= 7; ++j) {
    const std::size_t from = 3 * j - 2;  // character 3j - 1, counted from 0
    if (from < setLine.size()) positions[j - 1] = TrimBlanksView(setLine.substr(from, 2));
  }
  return positions;
}

namespace {

// Insertion sort: a set has at most seven numbers.
void SortSet(std::span<int16_t> values) {
  for (std::size_t n = 1; n < values.size(); ++n) {
    const int16_t value = values[n];
    std::size_t at = n;
    for (; at > 0 && values[at - 1] > value; --at) values[at] = values[at - 1];
    values[at] = value;
  }
}

}  // namespace

void BuildSet(std::span<const int16_t> comboIndex, std::span<const int16_t> hotList,
              std::span<const int16_t> keyNumbers, int setSize, int drawSize,
              std::span<int16_t> set) {
  // Hot numbers first, then the key slots from the last to the first.
  for (int p = 1; p <= drawSize; ++p) {
    set[static_cast<std::size_t>(p - 1)] =
        p <= setSize
            ? hotList[static_cast<std::size_t>(comboIndex[static_cast<std::size_t>(p)] - 1)]
            : keyNumbers[static_cast<std::size_t>(drawSize - p)];
  }
  SortSet(set.first(static_cast<std::size_t>(drawSize)));
}
