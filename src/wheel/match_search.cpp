#include "wheel/match_search.h"

#include "text/text_forms.h"
#include "wheel/set_line.h"

namespace {

std::size_t PairIndex(char first, char second) {
  return static_cast<std::size_t>(static_cast<unsigned char>(first)) << 8 |
         static_cast<unsigned char>(second);
}

}  // namespace

int MatchDrawSize(std::string_view drawSizeText) {
  const long long size = RoundToWhole(NumericValue(drawSizeText));
  return size < 0 ? 0 : size > 7 ? 7 : static_cast<int>(size);
}

DrawMatcher::DrawMatcher(const WinningDraw& draw, int drawSize)
    : drawSize_(drawSize), pairCounts_(1 << 16, 0) {
  for (int q = 0; q < drawSize_; ++q) {
    const std::string& entry = draw[static_cast<std::size_t>(q)];
    if (entry.empty()) continue;
    entries_[static_cast<std::size_t>(entryCount_++)] = entry;
    // The two characters that trim to the entry: a single character with a
    // blank before or after it, or the two characters themselves.
    if (entry.size() == 1 && entry[0] != ' ') {
      ++pairCounts_[PairIndex(' ', entry[0])];
      ++pairCounts_[PairIndex(entry[0], ' ')];
    } else if (entry.size() == 2 && entry[0] != ' ' && entry[1] != ' ') {
      ++pairCounts_[PairIndex(entry[0], entry[1])];
    }
  }
}

int DrawMatcher::EntriesEqualToText(std::string_view text) const {
  if (text.empty()) return 0;
  int count = 0;
  for (int q = 0; q < entryCount_; ++q) count += entries_[static_cast<std::size_t>(q)] == text;
  return count;
}

int DrawMatcher::EntriesEqualTo(std::string_view setLine, int p) const {
  const std::size_t size = setLine.size();
  if (p == 0) {
    // Position 1 is four characters; a number standing as " 12 " or "  7 "
    // (or ending the line) is its middle two.
    if (size >= 3 && setLine[0] == ' ' && (size == 3 || setLine[3] == ' ')) {
      return pairCounts_[PairIndex(setLine[1], setLine[2])];
    }
    return EntriesEqualToText(SetPositionViews(setLine)[0]);
  }
  // Position j is the two characters from 3j - 1; one that stands alone at
  // the end of the line trims as if a blank followed it.
  const std::size_t from = 3 * static_cast<std::size_t>(p) + 1;
  if (from >= size) return 0;
  return pairCounts_[PairIndex(setLine[from], from + 1 < size ? setLine[from + 1] : ' ')];
}

int DrawMatcher::MatchCount(std::string_view setLine) const {
  int count = 0;
  for (int p = 0; p < drawSize_; ++p) count += EntriesEqualTo(setLine, p);
  return count;
}

int DrawMatcher::MatchMarks(std::string_view setLine, std::string& marks) const {
  marks.clear();
  int count = 0;
  for (int p = 0; p < drawSize_; ++p) {
    const int equal = EntriesEqualTo(setLine, p);
    for (int i = 0; i < equal; ++i) marks += "  $";
    if (equal == 0) marks += "   ";
    count += equal;
  }
  return count;
}
