// How many sets cover each m-subset during a local search, and the m-subsets
// no set covers: two bytes and a bit for each m-subset, so that the 14
// million subsets of 6 out of 49 take some 30 MB a search.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "cover/random.h"

namespace covering {

class Coverage {
  static constexpr std::size_t kWordsPerBlock = 64;
  static constexpr std::size_t kBlockTargets = 64 * kWordsPerBlock;

 public:
  // Bytes a coverage takes for each m-subset.
  static constexpr double kBytesPerTarget = 2.0 + 1.0 / 8 + 4.0 / kBlockTargets;

  explicit Coverage(uint64_t targets)
      : count_(targets, 0),
        open_((targets + 63) / 64, 0),
        openInBlock_((targets + kBlockTargets - 1) / kBlockTargets, 0) {
    Reset();
  }

  // Nothing covered.
  void Reset() {
    std::fill(count_.begin(), count_.end(), uint16_t{0});
    std::fill(open_.begin(), open_.end(), ~uint64_t{0});
    if (count_.size() % 64 != 0) open_.back() = (uint64_t{1} << (count_.size() % 64)) - 1;
    for (std::size_t b = 0; b < openInBlock_.size(); ++b) {
      const uint64_t first = b * kBlockTargets;
      openInBlock_[b] =
          static_cast<uint32_t>(std::min<uint64_t>(kBlockTargets, count_.size() - first));
    }
    uncovered_ = count_.size();
  }

  void Cover(uint32_t r) {
    if (count_[r]++ == 0) Flip(r, -1);
  }
  void Uncover(uint32_t r) {
    if (--count_[r] == 0) Flip(r, +1);
  }

  // The sets covering the m-subset of rank r.
  uint16_t Count(uint64_t r) const { return count_[r]; }
  uint64_t Uncovered() const { return uncovered_; }
  bool Full() const { return uncovered_ == 0; }

  // An uncovered m-subset drawn at random, every one alike; there must be one.
  uint32_t Pick(Random& random) const {
    uint64_t pick = random.Below(uncovered_);
    std::size_t block = 0;
    while (pick >= openInBlock_[block]) pick -= openInBlock_[block++];
    for (std::size_t w = block * kWordsPerBlock;; ++w) {
      uint64_t word = open_[w];
      const auto here = static_cast<uint64_t>(std::popcount(word));
      if (pick < here) {
        for (; pick > 0; --pick) word &= word - 1;
        return static_cast<uint32_t>(64 * w + static_cast<std::size_t>(std::countr_zero(word)));
      }
      pick -= here;
    }
  }

 private:
  void Flip(uint32_t r, int change) {
    open_[r / 64] ^= uint64_t{1} << (r % 64);
    openInBlock_[r / kBlockTargets] += static_cast<uint32_t>(change);
    uncovered_ += static_cast<uint64_t>(static_cast<int64_t>(change));
  }

  std::vector<uint16_t> count_;  // the sets covering each m-subset
  std::vector<uint64_t> open_;   // bit r when m-subset r is uncovered
  // The uncovered m-subsets of each block of 4096, to find a drawn one fast.
  std::vector<uint32_t> openInBlock_;
  uint64_t uncovered_ = 0;
};

}  // namespace covering
