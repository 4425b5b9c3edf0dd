// Matching the sets of the list against a winning draw: the count of drawn
// numbers in one set line, the tally by match level and the marks printed
// beside a set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lottery_set.h"

// The seven texts of a draw as typed, trimmed; entry 7 (or 6 and 7) may be
// empty, and entry 6 may hold "N", a zero or the Esc marker.
using WinningDraw = std::array<std::string, 7>;

// The draw size D from its stored text: only positions and entries 1 to D
// take part in matching. Kept within 0 to 7.
int MatchDrawSize(std::string_view drawSizeText);

class DrawMatcher {
 public:
  DrawMatcher(const WinningDraw& draw, int drawSize);

  // The pairs (position p, entry q), both from 1 to D, whose texts are equal.
  // Numbers are compared as texts (07 is not 7); an empty entry never matches,
  // so a set shortened by blank keys gains nothing from an entry left empty.
  int MatchCount(std::string_view setLine) const;
  // The same count, and the marks: per position 1 to D, "  $" for each entry
  // equal to it, three blanks when there is none.
  int MatchMarks(std::string_view setLine, std::string& marks) const;

 private:
  // How many entries equal position p of the line.
  int EntriesEqualTo(std::string_view setLine, int p) const;
  int EntriesEqualToText(std::string_view text) const;

  int drawSize_;
  std::array<std::string, 7> entries_;  // the non-empty entries among 1 to D
  int entryCount_ = 0;
  // For the two characters of a position as they stand in the line (first
  // character * 256 + second), how many entries equal them once trimmed; a
  // position then costs one look-up.
  std::vector<std::uint8_t> pairCounts_;
};

// The tally index of a count: a damaged line holding one number more than
// once can count beyond 7; it stands at level 7.
inline int TallyLevel(int matchCount) { return matchCount > 7 ? 7 : matchCount; }
