// The fewest sets any list can hold and keep a promise, by counting alone.
// A list found of this size is the smallest there is, and the search stops.
#pragma once

#include <cstdint>

#include "cover/vocabulary.h"

namespace covering {

// A lower bound of the sets of every list that keeps "t if m":
// - t if t: the Schönheim bound, every t-subset inside some set, each number
//   in enough sets for the (t-1)-subsets beside it, rounded up at each step;
// - 1 if m: the sets must touch all but m - 1 of the hot numbers;
// - 2 if m: the pairs no set holds may not hold m numbers all paired with
//   each other, so (Turán) the sets hold at least the pairs inside m - 1
//   near-equal parts of the hot numbers;
// and 1 where none of these applies. Taken over all that apply.
[[nodiscard]] uint64_t LeastListSize(const CoverProblem& problem);

// A lower bound of the sets of every list that leaves at most `allowed` of
// the m-subsets uncovered: the rest over the most one set can cover, and
// LeastListSize where nothing is allowed.
[[nodiscard]] uint64_t LeastShareListSize(const CoverProblem& problem, uint64_t allowed);

}  // namespace covering
