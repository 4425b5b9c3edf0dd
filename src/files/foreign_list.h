// A list made elsewhere, brought in as it is: CSV with or without a header
// line (zelpo export's own among them), JSON as zelpo export writes it, or
// plain text, one set a line. Every set is checked against the lottery; the
// first fault is named with its line.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "wheel/lottery_set.h"
#include "wheel/outcome.h"

enum class ForeignFormat { kLines, kJson };

struct ForeignListFacts {
  ForeignFormat format = ForeignFormat::kLines;
  std::int64_t sets = 0;
  NumberMask numbers;                         // every number some set holds
  int fewest = 0;                             // numbers in the shortest set
  int most = 0;                               // and in the longest
  std::uint64_t digest = 0xCBF29CE484222325;  // of every set in its order
};

// Reads every set and hands it to take, in the order of the file, its
// numbers in ascending order. A set holds 1 to drawSize different whole
// numbers within 1..pool. Lines: numbers parted by blanks, commas,
// semicolons or tabs, perhaps in quotes; blank lines are passed over. A
// first line that holds no number, or names the columns, is the header:
// where it names columns for the numbers (N1, Ball 2, Numbers) only they are
// read, and never a column it names for a row, a date or a bonus. The
// columns given (from 1) stand for a header's. An empty cell before a number
// is a number missing. JSON: an object whose "sets" is an array of arrays of
// numbers ("pool" and "draw", when there, must be the lottery's), or that
// array alone, in UTF-8 or UTF-16. The failure says where and what
// ("line 4: 50 is outside 1..49"); take may have seen the sets before it.
[[nodiscard]] Outcome<ForeignListFacts> ReadForeignList(
    std::istream& in, int pool, int drawSize, const std::function<void(const LotterySet&)>& take,
    const std::optional<std::vector<int>>& columns = std::nullopt);
