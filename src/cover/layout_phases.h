// The phases of the covering search among the lists that a layout of the hot
// numbers maps onto themselves: the layouts of symbols and of the integers,
// searched exactly, and the layouts as vectors, annealed; each shared out
// among the workers and counted in work, so that a seeded run does the same.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cover/run.h"
#include "cover/vocabulary.h"

namespace covering {

// The subsets the layouts' tables visit in a second on one core (about),
// and the visits a step of their exact search is worth.
constexpr double kSymmetricVisitsPerSecond = 1e7;
constexpr double kVisitsPerSymmetricStep = 5;
// The good lists of a layout come within a few thousand steps; beyond these
// the time is better spent on the other searches.
constexpr uint64_t kMostSymmetricSteps = 250'000;

// Every worker takes the next layout of the hot numbers and its shortest
// invariant list below fewerThan, offered to the board. The share of the
// search's seconds is counted in work, not read off the clock, so that a
// busy machine still tries the same layouts as far: as many layouts, in
// order, as half of it pays the tables of, and the rest shared out among
// them as steps.
// False when the share pays the tables of no layout.
bool SymmetricStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan,
                    double share);

// The visits an annealing move among orbits is worth.
constexpr double kVisitsPerInvariantMove = 30;

// The lists that a layout of the hot numbers as vectors maps onto
// themselves, annealed on every worker below fewerThan (the workers shared
// out in turn among the layouts whose tables half the share pays), the
// share counted in work as the layouts' is; every full list found goes to
// the board. False when the share pays the tables of no layout.
bool VectorStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan, double share);

}  // namespace covering
