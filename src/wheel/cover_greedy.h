// The greedy lists the covering search starts from: again and again the set
// that covers the most m-subsets still uncovered, exactly while its tables
// stay small, and beyond that the best of a few sets drawn around the first
// uncovered m-subset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cover_space.h"

namespace covering {

// At most limit sets; uncovered is set to the m-subsets they leave.
std::vector<Bits> GreedySets(const Space& space, std::size_t limit, uint64_t& uncovered);

}  // namespace covering
