// What the phases of the covering search share out among the workers: each
// worker's seed and temperature, and the fan-out that shows the progress on
// the calling thread meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "cover/run.h"
#include "cover/vocabulary.h"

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

}  // namespace covering
