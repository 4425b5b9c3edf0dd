#include "cover/layout_phases.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "cover/number_layouts.h"
#include "cover/orbit_search.h"
#include "cover/orbit_tables.h"
#include "cover/workers.h"
#include "wheel/binomial.h"

namespace covering {

void SymmetricStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan) {
  if (Binomial(problem.numbers, problem.setSize) > kMaxOrbitTable ||
      Binomial(problem.numbers, problem.m) > kMaxOrbitTable) {
    return;
  }
  run.phase.store("layouts");
  std::vector<NumberLayout> layouts = NumberLayouts(problem.numbers);
  const double work = std::max(0.0, run.options.seconds) * kSymmetricShare * run.workers *
                      kSymmetricVisitsPerSecond;
  double tables = 0;
  std::size_t tried = 0;
  while (tried < layouts.size() &&
         tables + InvariantCoverTables(problem, layouts[tried]) <= work / 2) {
    tables += InvariantCoverTables(problem, layouts[tried++]);
  }
  if (tried == 0) return;
  layouts.resize(tried);
  const uint64_t steps = std::min(
      kMostSymmetricSteps, static_cast<uint64_t>((work - tables) / static_cast<double>(tried) /
                                                 kVisitsPerSymmetricStep));
  std::vector<std::vector<CoverSet>> found(layouts.size());
  const std::function<bool()> stop = run.HaltNow();
  RunWatched(run, layouts.size(), run.workers, [&](unsigned, std::size_t i) {
    if (!stop()) found[i] = InvariantCover(problem, layouts[i], fewerThan, steps, stop);
  });
  for (const std::vector<CoverSet>& list : found) {
    if (!list.empty() && list.size() < fewerThan) run.best.Offer(ToBits(list), 0);
  }
}

void VectorStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan) {
  const std::vector<NumberLayout> layouts = VectorLayouts(problem.numbers);
  if (layouts.empty() || Binomial(problem.numbers, problem.setSize) > kMaxOrbitTable ||
      Binomial(problem.numbers, problem.m) > kMaxOrbitTable) {
    return;
  }
  run.phase.store("vector layouts");
  const double work =
      std::max(0.0, run.options.seconds) * kVectorShare * run.workers * kSymmetricVisitsPerSecond;
  // The tables of as many layouts as half the work pays, one layout a
  // worker, shared by all the workers after.
  double tables = 0;
  std::size_t tried = 0;
  while (tried < layouts.size() &&
         tables + InvariantCoverTables(problem, layouts[tried]) <= work / 2) {
    tables += InvariantCoverTables(problem, layouts[tried++]);
  }
  const std::function<bool()> stop = run.HaltNow();
  std::vector<std::optional<InvariantTables>> made(tried);
  RunWatched(run, tried, run.workers, [&](unsigned, std::size_t i) {
    if (!stop())
      made[i] = MakeInvariantTables(problem, layouts[i], fewerThan, stop, TablesFor::kAnnealing);
  });
  std::vector<const InvariantTables*> ready;
  for (const std::optional<InvariantTables>& t : made) {
    if (t) ready.push_back(&*t);
  }
  if (ready.empty() || stop()) return;
  // The workers shared out in turn among the layouts and, for each, one in
  // three on short walks and the rest on long ones, each annealing on its
  // own from its own seed, so that a seeded run finds the same.
  const auto moves = static_cast<uint64_t>((work - tables) / kVisitsPerInvariantMove / run.workers);
  RunWatched(run, run.workers, run.workers, [&](unsigned, std::size_t task) {
    const InvariantTables& t = *ready[task % ready.size()];
    const uint64_t walk = (task / ready.size()) % 3 == 0 ? kShortInvariantWalk : kLongInvariantWalk;
    AnnealInvariantCover(
        t, fewerThan, moves, walk,
        WorkerSeed(run.options, static_cast<unsigned>(task)) ^ 0x27d4eb2f, stop,
        [&](const std::vector<CoverSet>& list) { run.best.Offer(ToBits(list), 0); });
  });
}

}  // namespace covering
