#include "main/match_search.h"

#include "main/list_file.h"
#include "screen/text_forms.h"

int MatchDrawSize(std::string_view drawSizeText) {
  const long long size = RoundToWhole(NumericValue(drawSizeText));
  return size < 0 ? 0 : size > 7 ? 7 : static_cast<int>(size);
}

DrawMatcher::DrawMatcher(const WinningDraw& draw, int drawSize) : drawSize_(drawSize) {
  for (int q = 0; q < drawSize_; ++q) {
    if (!draw[static_cast<std::size_t>(q)].empty()) {
      entries_[static_cast<std::size_t>(entryCount_++)] = draw[static_cast<std::size_t>(q)];
    }
  }
}

int DrawMatcher::MatchCount(std::string_view setLine) const {
  const auto positions = SetPositionViews(setLine);
  int count = 0;
  for (int p = 0; p < drawSize_; ++p) {
    const std::string_view position = positions[static_cast<std::size_t>(p)];
    if (position.empty()) continue;
    for (int q = 0; q < entryCount_; ++q) {
      if (entries_[static_cast<std::size_t>(q)] == position) ++count;
    }
  }
  return count;
}

int DrawMatcher::MatchMarks(std::string_view setLine, std::string& marks) const {
  const auto positions = SetPositionViews(setLine);
  marks.clear();
  int count = 0;
  for (int p = 0; p < drawSize_; ++p) {
    const std::string_view position = positions[static_cast<std::size_t>(p)];
    bool drawn = false;
    for (int q = 0; q < entryCount_ && !position.empty(); ++q) {
      if (entries_[static_cast<std::size_t>(q)] == position) {
        ++count;
        marks += "  $";
        drawn = true;
      }
    }
    if (!drawn) marks += "   ";
  }
  return count;
}
