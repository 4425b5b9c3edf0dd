#include "cover/layout_phases.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "cover/number_layouts.h"
#include "cover/orbit_search.h"
#include "cover/orbit_tables.h"
#include "cover/workers.h"

namespace covering {
namespace {

// The subset visits a share of the search pays on every worker.
double LayoutWork(const SearchRun& run, double share) {
  return std::max(0.0, run.options.seconds) * share * run.workers * kSymmetricVisitsPerSecond;
}

}  // namespace

bool SymmetricStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan,
                    double share) {
  std::vector<NumberLayout> layouts = NumberLayouts(problem.numbers);
  const double work = LayoutWork(run, share);
  const PaidLayouts paid = LayoutsPaidFor(problem, layouts, work / 2);
  if (paid.count == 0) return false;
  layouts.resize(paid.count);
  const uint64_t steps =
      std::min(kMostSymmetricSteps,
               static_cast<uint64_t>((work - paid.tables) / static_cast<double>(paid.count) /
                                     kVisitsPerSymmetricStep));
  std::vector<std::vector<CoverSet>> found(layouts.size());
  const std::function<bool()> stop = run.HaltNow();
  RunWatched(run, layouts.size(), run.workers, [&](unsigned, std::size_t i) {
    if (!stop()) found[i] = InvariantCover(problem, layouts[i], fewerThan, steps, stop);
  });
  for (const std::vector<CoverSet>& list : found) {
    if (!list.empty() && list.size() < fewerThan) run.best.Offer(ToBits(list), 0);
  }
  return true;
}

bool VectorStart(SearchRun& run, const CoverProblem& problem, std::size_t fewerThan, double share) {
  const std::vector<NumberLayout> layouts = VectorLayouts(problem.numbers);
  const double work = LayoutWork(run, share);
  // The tables of as many layouts as half the work pays, one layout a
  // worker, shared by all the workers after.
  const PaidLayouts paid = LayoutsPaidFor(problem, layouts, work / 2);
  const std::size_t tried = paid.count;
  const double tables = paid.tables;
  if (tried == 0) return false;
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
  if (ready.empty() || stop()) return true;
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
  return true;
}

}  // namespace covering
