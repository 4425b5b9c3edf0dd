#include "cover/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

#include "cover/annealer.h"
#include "cover/coverage.h"
#include "cover/greedy.h"
#include "cover/layout_phases.h"
#include "cover/local_search.h"
#include "cover/run.h"
#include "cover/space.h"
#include "cover/split.h"
#include "cover/turning_phase.h"
#include "cover/workers.h"
#include "wheel/binomial.h"
#include "wheel/every_core.h"

namespace covering {
namespace {

// The share of the search the greedy list of the whole may take after a
// list built from parts.
constexpr double kGreedyShare = 0.05;

// As many workers as the cores (or as asked) while their coverages fit the
// search's memory beside what the rest of the search keeps.
unsigned WorkerCount(const Space& space, unsigned asked) {
  const unsigned cores = asked != 0 ? asked : CoreCount();
  const double rest = static_cast<double>(kCoverMemory) / 4;
  const double perWorker = static_cast<double>(space.targets) * Coverage::kBytesPerTarget + 1;
  const double fit = (static_cast<double>(kCoverMemory) - rest) / perWorker;
  return static_cast<unsigned>(std::clamp<double>(fit, 1, cores));
}

}  // namespace

std::string CoverProblemError(const CoverProblem& p) {
  if (p.setSize < 1 || p.setSize > 7) return "a set must hold 1 to 7 hot numbers";
  if (p.numbers < p.setSize || p.numbers > 80)
    return "there must be at least as many hot numbers as a set holds, and at most 80";
  if (p.t < 1 || p.t > p.m) return "the guarantee needs 1 <= T <= M";
  if (p.m > p.numbers) return "M cannot be more than the hot numbers";
  if (const uint64_t targets = Binomial(p.numbers, p.m); targets > kMaxCoverTargets) {
    const auto megabytes = static_cast<uint64_t>(
        static_cast<double>(targets) * Coverage::kBytesPerTarget / (1 << 20) + 1);
    return "the " + std::to_string(targets) + " subsets of " + std::to_string(p.m) +
           " hot numbers need " + std::to_string(megabytes) + " MB, more than the search's " +
           std::to_string(kCoverMemory >> 20) + " MB: use fewer hot numbers or a smaller M";
  }
  return {};
}

CoverResult SearchCover(const CoverProblem& problem, const CoverSearchOptions& options) {
  const Space space(problem);
  SearchRun run(space, options, WorkerCount(space, options.workers));
  const double seconds = std::max(0.0, options.seconds);
  double spent = kSymmetricShare;  // of the seeded work, by the starts
  // On large problems a list built from parts of the hot numbers comes
  // first: their greedy lists joined are a full list within a second or
  // two, where the greedy list of the whole may take its time.
  const bool split =
      options.splitHotNumbers && problem.m > problem.t && space.targets >= kLeastSplitTargets;
  if (split) {
    SplitStart(run, problem, std::min(run.end, run.After(kPartsShare)), SearchCover);
    spent += kPartsShare;
  }
  uint64_t greedyUncovered = 0;
  const std::size_t greedySize =
      GreedyStart(
          run, greedyUncovered,
          split && run.best.Full() ? run.Now() + (run.After(kGreedyShare) - run.start) : run.end)
          .size();

  // Then the lists that a layout of the hot numbers maps onto themselves,
  // and the turning searches; the local search starts from the best list of
  // them all.
  const auto fewerThanBest = [&] {
    return run.best.Full() ? run.best.ShownSize() : SetLimit(options.maxSets) + 1;
  };
  if (!run.Halted()) SymmetricStart(run, problem, fewerThanBest());
  if (!run.Halted()) VectorStart(run, problem, fewerThanBest());
  spent += kVectorShare;
  const uint64_t turningBudget = static_cast<uint64_t>(seconds * kTurningShare * kWorkPerSecond);
  // (Only full lists, and only when a base and its turns are fewer sets.)
  const bool turning = !run.Halted() && run.best.Full() && space.v >= 4 &&
                       run.best.ShownSize() >= static_cast<std::size_t>(space.v) &&
                       space.targets <= kMostTurningTargets;
  if (turning) {
    TurningStart(run, run.best.Sets(), turningBudget,
                 std::min(run.end, run.Now() + (run.After(kTurningShare) - run.start)));
    spent += kTurningShare;
  }
  const uint64_t budget =
      static_cast<uint64_t>(std::max(0.0, seconds * (1 - spent) * kWorkPerSecond));
  if (!run.Halted()) LocalSearch(run, budget);

  CoverResult result = MakeResult(space, run.best.Sets(), run.best.Uncovered());
  result.greedySize = greedySize;
  result.greedyUncovered = greedyUncovered;
  result.stopped = run.stoppedByCaller;
  result.provenShortest = run.best.Proven();
  result.cutShort = options.seed.has_value() && !run.stoppedByCaller && !result.provenShortest &&
                    run.Now() >= run.end;
  return result;
}

}  // namespace covering
