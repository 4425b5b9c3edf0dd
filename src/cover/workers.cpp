/*
 * Spreads the search workers over different temperatures and seeds, and hands a phase's tasks to
 * threads while the run's progress is reported.
 */
#include "cover/workers.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "wheel/every_core.h"

namespace covering {

double WorkerTemperature(unsigned worker, unsigned workers) {
  const double share = workers <= 1 ? 0.5 : static_cast<double>(worker) / (workers - 1);
  // Equal factors, not equal steps: three workers get 0.1, 0.2 and 0.4, a lone one 0.2.
  return 0.1 * std::pow(4.0, share);
}

uint64_t WorkerSeed(const CoverSearchOptions& options, unsigned worker) {
  static std::atomic<uint64_t> runs{0};
  const uint64_t clock =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t base =
      options.seed ? *options.seed
                   : ((uint64_t{std::random_device{}()} << 32) ^ clock ^ runs.fetch_add(1));
  // The odd multiplier keeps different bases different modulo 2^64 and moves neighbouring seeds
  // apart, so seed 1 with worker 1 is not seed 2 with worker 0.
  return base * 0x9E3779B97F4A7C15ULL + worker;
}

bool RunWatched(SearchRun& run, std::size_t tasks, unsigned workers,
                const std::function<void(unsigned worker, std::size_t task)>& job) {
  const std::vector<uint64_t> weights(tasks, 1);
  return RunOnEveryCore(weights, workers, run.stop, job, [&](double) { return run.Report(); });
}

}  // namespace covering
