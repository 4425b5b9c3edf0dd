// The last phase of the covering search: the local search that moves single
// sets, on every worker, from the best list found so far.
#pragma once

#include <cstdint>

#include "cover/run.h"

namespace covering {

// The local search on every worker from the board's list, in rounds of a
// fixed amount of work, until the end of the run (or, seeded, the budget);
// between rounds every search that is behind takes up the best list of all
// (in the one order, then the first search), so that all of them work on
// the next step down. Rounds of work, not of time, keep a seeded run the
// same.
void LocalSearch(SearchRun& run, uint64_t budget);

}  // namespace covering
