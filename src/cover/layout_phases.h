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

// The share of the search given to the lists that a layout of the hot
// numbers maps onto themselves, before anything else; the subsets their
// tables visit in a second on one core (about), and the visits a step of
// their exact search is worth.
constexpr double kSymmetricShare = 0.1;
constexpr double kSymmetricVisitsPerSecond = 1e7;
constexpr double kVisitsPerSymmetricStep = 5;
// The good lists of a layout come within a few thousand steps; beyond these
// the time is better spent on the other searches.
constexpr uint64_t kMostSymmetricSteps = 250'000;

// Every worker takes the next layout of the hot numbers and its shortest
// invariant list below fewerThan, offered to the board. The share is counted
// in work, not read off the clock, so that a busy machine still tries the
// same layouts as far: as many layouts, in order, as half of it pays the
// tables of, and the rest shared out among them as steps.
void SymmetricStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan);

// The share of the search given next to the vector layouts, counted in work
// as the layouts' is (a quarter: 4 if 4 on 20 numbers wants tens of
// core-seconds of long walks); the visits an annealing move among orbits is
// worth.
constexpr double kVectorShare = 0.25;
constexpr double kVisitsPerInvariantMove = 30;

// The lists that a layout of the hot numbers as vectors maps onto
// themselves, annealed on every worker below fewerThan (the workers shared
// out in turn among the layouts whose tables half the share pays); every
// full list found goes to the board.
void VectorStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan);

}  // namespace covering
