// The phase of the covering search that runs the turning searches on every
// worker: first every way of turning the hot numbers, then the one whose next
// step down is the shortest list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cover/run.h"
#include "cover/turning_search.h"

namespace covering {

// Beyond so many m-subsets a turning move (a swap in every turn of a base)
// takes longer than the search may go without looking at the time.
constexpr uint64_t kMostTurningTargets = 2'000'000;

// Every worker a turning search, for the first two fifths of the time (or,
// seeded, of the work budget) the workers shared out in turn among the ways
// of turning the hot numbers (all of them, or all but the last, in one round
// or in two to four), from as many bases as stay under the start's size;
// then, until `until`, every worker on the way whose next step down is the
// shortest list, from a base below what it found. Every full list found
// goes to the board.
void TurningStart(SearchRun& run, const std::vector<Bits>& start, uint64_t budget,
                  SteadyClock::time_point until);

// Of the ways of turning, given the shortest full list each found (0: none),
// the one whose next step down, a base fewer, is the shortest list;
// turnings.size() where none can step down.
std::size_t StepDownWay(const std::vector<Turning>& turnings,
                        const std::vector<std::size_t>& shortest);

}  // namespace covering
