// Lists that a group of permutations of the hot numbers maps onto
// themselves. Such a list is a union of whole orbits of sets, so a search
// among them chooses orbits: tens of choices where a plain list has hundreds
// of sets, few enough for an exact search, and for "3 if 3" the best such
// lists are far shorter than moving single sets reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cover/number_layouts.h"
#include "cover/orbit_tables.h"
#include "cover/vocabulary.h"

namespace covering {

// The shortest list found that keeps the promise, has fewer than fewerThan
// sets and is mapped onto itself by every generator, after at most `steps`
// steps of the exact search among unions of orbits or until stop() says so
// (asked every few thousand steps); empty when none was found, or when the
// layout leaves too many orbits to choose from.
std::vector<CoverSet> InvariantCover(const CoverProblem& problem, const NumberLayout& layout,
                                     std::size_t fewerThan, uint64_t steps,
                                     const std::function<bool()>& stop);

// The moves of AnnealInvariantCover from one random choice of orbits to the
// next, short and long. Short walks find the good lists of 3 if 4 on 27
// numbers soonest, long walks stay in the valleys they came to; 4 if 4 on
// 20 wants long walks, which a short one does not reach.
inline constexpr uint64_t kShortInvariantWalk = 2'000;
inline constexpr uint64_t kLongInvariantWalk = 2'000'000;

// Anneals among unions of whole orbits of at most a given number of sets:
// again and again orbits drawn at random up to that size, then moved one at
// a time towards an uncovered orbit of m-subsets (one number of the first
// set of an orbit swapped, which makes another orbit that covers it), a
// move that uncovers more taken with the probability of simulated
// annealing; drawn afresh after `walk` moves. Each full list found is
// given to `found` and the size is then held below it. Ends after `moves`
// moves or when stop() says so (asked every thousand moves at least); the
// shortest full list found below fewerThan, empty when none.
std::vector<CoverSet> AnnealInvariantCover(
    const InvariantTables& tables, std::size_t fewerThan, uint64_t moves, uint64_t walk,
    uint64_t seed, const std::function<bool()>& stop,
    const std::function<void(const std::vector<CoverSet>&)>& found);

}  // namespace covering
