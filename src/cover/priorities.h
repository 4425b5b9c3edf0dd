// Lists that keep several promises at once, in an order of priority: one
// list is better than another when it misses fewer m-subsets of the first
// promise, or as few of it and fewer of the second, and so on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cover/vocabulary.h"

namespace covering {

struct Promise {
  int t = 0;
  int m = 0;
  friend bool operator==(const Promise&, const Promise&) = default;
};

struct PriorityProblem {
  int numbers = 0;                // hot numbers
  int setSize = 0;                // hot numbers in every set
  std::vector<Promise> promises;  // the first matters most
};

// The m-subsets of the hot numbers that each promise misses, in order.
[[nodiscard]] std::vector<uint64_t> HolesInOrder(const PriorityProblem& problem,
                                                 const std::vector<CoverSet>& sets);

// The m-subsets all the promises have, what their coverages keep in memory.
[[nodiscard]] uint64_t PriorityTargets(const PriorityProblem& problem);

struct PrioritySearchOptions {
  uint64_t seed = 1;
  uint64_t moves = UINT64_MAX;  // at most this many moves tried
  std::function<bool()> halt;   // true: end now; asked before every move
  // Whenever every promise is kept, drop the set whose loss misses least
  // and go on: the result is then the shortest list found keeping them all.
  bool shrink = false;
  // The first this many sets of the start stay as they are: a list given to
  // be added to, not changed.
  std::size_t fixed = 0;
};

// A list and the m-subsets each promise of its problem misses, as the
// search counted them while it moved, so that no one counts them again.
struct PriorityList {
  std::vector<CoverSet> sets;
  std::vector<uint64_t> holes;
};

// From `start`, single numbers of single sets moved towards the holes of the
// first promise not kept, a move taken only where no promise misses more
// unless one before it misses less: the best list of start's size, or with
// shrink the shortest that keeps every promise (start itself must).
[[nodiscard]] PriorityList KeepInOrder(const PriorityProblem& problem,
                                       const std::vector<CoverSet>& start,
                                       const PrioritySearchOptions& options);

// `start` with sets added one at a time, each the best of a few hundred built
// round a hole of the first promise not kept (the hole's numbers and others
// at random), until every promise is kept or the list holds mostSets; the
// start's sets first, in their order, then those added.
[[nodiscard]] PriorityList AddInOrder(const PriorityProblem& problem,
                                      const std::vector<CoverSet>& start, std::size_t mostSets,
                                      const PrioritySearchOptions& options);

// For each count j of the hot numbers drawn (1 up to `most`), the most any
// list is sure to match: the least over the j-subsets of the best set's
// match. 0 where j is above the hot numbers.
[[nodiscard]] std::vector<int> SureMatches(int numbers, const std::vector<CoverSet>& sets,
                                           int most);

}  // namespace covering
