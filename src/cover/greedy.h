// The greedy lists the covering search starts from: again and again the set
// that covers the most m-subsets still uncovered, exactly while its tables
// stay small, and beyond that the best of a few sets drawn around the first
// uncovered m-subset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cover/run.h"
#include "cover/space.h"

namespace covering {

// At most limit sets, fewer when halt says so between two steps; uncovered
// is set to the m-subsets they leave.
std::vector<Bits> GreedySets(const Space& space, std::size_t limit, uint64_t& uncovered,
                             const Halt& halt);

// The plain greedy list of the whole, for a caller that waits for it: the
// exact greedy where it takes a few seconds at most.
std::vector<Bits> PlainGreedySets(const Space& space, std::size_t limit, uint64_t& uncovered);

// The subsets GreedySets visits in a second on one core (about), and those
// it visits for this space, as a seeded search counts it.
constexpr double kGreedyVisitsPerSecond = 2e7;
double GreedyWork(const Space& space);

// The greedy that weighs a few sets drawn around the first uncovered
// m-subset at each step: a little longer lists, in a fraction of the time.
std::vector<Bits> QuickGreedySets(const Space& space, std::size_t limit, uint64_t& uncovered,
                                  const Halt& halt);

// The greedy list on a thread of its own, offered to the board; uncovered is
// set to the m-subsets it leaves. Where the board holds no full list yet, a
// stop waits for it; `until` (or the end of the run) does not.
std::vector<Bits> GreedyStart(SearchRun& run, uint64_t& uncovered, SteadyClock::time_point until);

}  // namespace covering
