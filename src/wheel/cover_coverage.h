// How many sets cover each m-subset during a local search, and the m-subsets
// no set covers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace covering {

// How many sets cover each m-subset, and the m-subsets no set covers, kept
// so that one is drawn at random and taken out in constant time.
struct Coverage {
  explicit Coverage(uint32_t targets) : count(targets, 0), where(targets) { Reset(); }

  // Nothing covered.
  void Reset() {
    std::fill(count.begin(), count.end(), uint16_t{0});
    uncovered.clear();
    uncovered.reserve(count.size());
    for (uint32_t r = 0; r < count.size(); ++r) {
      where[r] = r;
      uncovered.push_back(r);
    }
  }
  void Cover(uint32_t r) {
    if (count[r]++ == 0) {
      const uint32_t last = uncovered.back();
      uncovered[where[r]] = last;
      where[last] = where[r];
      uncovered.pop_back();
    }
  }
  void Uncover(uint32_t r) {
    if (--count[r] == 0) {
      where[r] = static_cast<uint32_t>(uncovered.size());
      uncovered.push_back(r);
    }
  }

  std::vector<uint16_t> count;  // the sets covering each m-subset
  std::vector<uint32_t> uncovered;
  std::vector<uint32_t> where;  // an uncovered m-subset's place in uncovered
};

}  // namespace covering
