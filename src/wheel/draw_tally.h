// Draws against a list: how many sets matched each level, for one draw or
// for thousands of past draws at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "lottery_set.h"

// The numbers a set and a draw share.
inline int SharedNumbers(NumberMask set, NumberMask draw) { return (set & draw).Count(); }

// The sets of a list turned on their side: for every number, one bit per set
// that holds it, so that a draw is tallied 64 sets at a time by adding up the
// bit columns of its numbers.
class SetColumns {
 public:
  explicit SetColumns(std::span<const LotterySet> sets);

  std::size_t SetCount() const { return setCount_; }
  // The tally of one draw (at most seven numbers) over every set.
  MatchTally Tally(NumberMask draw) const;
  // The tally of each draw, the draws shared out over `threads` threads
  // (0: one per core).
  std::vector<MatchTally> TallyEach(std::span<const NumberMask> draws, unsigned threads = 0) const;

 private:
  std::size_t setCount_ = 0;
  std::size_t words_ = 0;               // 64-bit words per number
  std::vector<std::uint64_t> columns_;  // number n's words from (n - 1) * words_
};

// The highest level with at least one set: the draw's best.
int BestLevel(const MatchTally& tally);
