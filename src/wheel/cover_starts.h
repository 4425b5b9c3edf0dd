// The phases of the covering search, each shared out among the workers
// while the calling thread shows the progress, each ending within a few
// hundredths of a second of a stop or of the end of the search: the greedy
// list, the lists a layout of the hot numbers maps onto themselves (found
// exactly, and annealed for the layouts as vectors), the turning searches
// and the local search (the lists built from parts are in
// cover_split.h); and what each worker is given to differ from the others
// (its seed and temperature).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cover_run.h"
#include "cover_space.h"
#include "turning_search.h"

namespace covering {

// Each worker its own temperature, from cool to warm, so that one of them
// suits the problem at hand.
double WorkerTemperature(unsigned worker, unsigned workers);

// The seed's stream for one worker; without a seed, a fresh one every run.
uint64_t WorkerSeed(const CoverSearchOptions& options, unsigned worker);

// Runs job(worker, task) for tasks 0..tasks-1 on `workers` threads while the
// calling thread shows the run's progress; false when the run was stopped.
bool RunWatched(SearchRun& run, std::size_t tasks, unsigned workers,
                const std::function<void(unsigned worker, std::size_t task)>& job);

// The greedy list on a thread of its own, offered to the board; uncovered is
// set to the m-subsets it leaves. Where the board holds no full list yet, a
// stop waits for it; `until` (or the end of the run) does not.
std::vector<Bits> GreedyStart(SearchRun& run, uint64_t& uncovered, SteadyClock::time_point until);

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

// The share of the search given to the turning searches next, from when
// they begin.
constexpr double kTurningShare = 0.2;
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

// The local search on every worker from the board's list, in rounds of a
// fixed amount of work, until the end of the run (or, seeded, the budget);
// between rounds every search that is behind takes up the best list of all
// (in the one order, then the first search), so that all of them work on
// the next step down. Rounds of work, not of time, keep a seeded run the
// same.
void LocalSearch(SearchRun& run, uint64_t budget);

}  // namespace covering
