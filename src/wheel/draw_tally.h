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

// How wide the words are that a tally adds its bit columns in: 64 bits
// everywhere, 256 with AVX2, 512 with AVX-512 (with its popcount).
enum class TallyWords { Plain64, Avx2, Avx512 };

// The widest words this processor runs; every narrower width runs too.
TallyWords WidestTallyWords();

// The sets of a list turned on their side: for every number, one bit per set
// that holds it, so that a draw is tallied 64 sets at a time (or 512 on the
// widest words) by adding up the bit columns of its numbers.
class SetColumns {
 public:
  explicit SetColumns(std::span<const LotterySet> sets);

  std::size_t SetCount() const { return setCount_; }
  // The tally of one draw (at most seven numbers) over every set; `words`
  // must be one the processor runs.
  MatchTally Tally(NumberMask draw, TallyWords words = WidestTallyWords()) const;
  // The tally of each draw, the draws shared out over `threads` threads
  // (0: one per core).
  std::vector<MatchTally> TallyEach(std::span<const NumberMask> draws, unsigned threads = 0) const;

 private:
  // Up to this many sets are tallied by their masks.
  static constexpr std::size_t kFewSets = 64;

  std::size_t setCount_ = 0;
  std::size_t words_ = 0;               // 64-bit words per number, a whole 512 bits
  std::vector<std::uint64_t> columns_;  // number n's words from (n - 1) * words_
  std::vector<NumberMask> masks_;       // each set's numbers, when there are few
};

// The highest level with at least one set: the draw's best.
int BestLevel(const MatchTally& tally);
