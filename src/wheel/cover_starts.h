// The starts of the covering search before its local search: the lists a
// layout of the hot numbers maps onto themselves, and the turning searches,
// each shared out among the workers; and what each worker is given to
// differ from the others (its seed and temperature).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "cover_space.h"

namespace covering {

// Each worker its own temperature, from cool to warm, so that one of them
// suits the problem at hand.
double WorkerTemperature(unsigned worker, unsigned workers);

// The seed's stream for one worker; without a seed, a fresh one every run.
uint64_t WorkerSeed(const CoverSearchOptions& options, unsigned worker);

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

// Every worker a turning search, half of them turning all the hot numbers
// and half all but the last, from as many bases as stay under the start's
// size; the shortest full list found (the first worker's of equal ones),
// or the start itself.
std::vector<Bits> TurningStart(const Space& space, const std::vector<Bits>& start,
                               const CoverSearchOptions& options, unsigned workers, uint64_t budget,
                               std::chrono::steady_clock::time_point deadline,
                               std::chrono::steady_clock::time_point searchEnd,
                               std::atomic<bool>& stopAll);

// Every worker takes the next layout of the hot numbers and its shortest
// invariant list below fewerThan (the start is shown meanwhile); the shortest of all (of the
// earliest layout of equal ones), or none when no layout gave one. The share is counted in work,
// not read off the clock, so that a busy machine still tries the same layouts as far: as many
// layouts, in order, as half of it pays the tables of, and the rest shared out among them as steps.
std::optional<std::vector<Bits>> SymmetricStart(const CoverProblem& problem, CoverProgress shown,
                                                std::size_t fewerThan,
                                                const CoverSearchOptions& options, unsigned workers,
                                                std::chrono::steady_clock::time_point deadline,
                                                std::atomic<bool>& stopAll);

}  // namespace covering
