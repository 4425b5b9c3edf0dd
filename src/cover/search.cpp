#include "cover/search.h"

#include <algorithm>
#include <vector>

#include "cover/coverage.h"
#include "cover/greedy.h"
#include "cover/local_search.h"
#include "cover/run.h"
#include "cover/schedule.h"
#include "cover/space.h"
#include "text/text_forms.h"
#include "wheel/binomial.h"
#include "wheel/every_core.h"

namespace covering {
namespace {

// As many workers as the cores (or as asked) while their coverages fit the
// search's memory beside what the rest of the search keeps.
unsigned WorkerCount(const Space& space, unsigned asked) {
  const unsigned cores = asked != 0 ? asked : CoreCount();
  const double rest = static_cast<double>(kCoverMemory) / 4;
  const double perWorker = static_cast<double>(space.targets) * Coverage::kBytesPerTarget + 1;
  const double fit = (static_cast<double>(kCoverMemory) - rest) / perWorker;
  return static_cast<unsigned>(std::clamp<double>(fit, 1, cores));
}

// The share of a search for a share of the m-subsets that goes to the
// whole promise first: its lists are the best starts there are, and a list
// with a few sets taken out of one keeps most of it.
constexpr double kWholePromiseShare = 0.5;

// The whole promise searched in part of the time, and then the local search
// takes sets out of its list while it stays within the m-subsets allowed
// uncovered, and moves the rest to make room for more.
CoverResult SearchShare(const CoverProblem& problem, const CoverSearchOptions& options) {
  CoverSearchOptions whole = options;
  whole.allowedHoles = 0;
  whole.seconds = std::max(0.0, options.seconds) * kWholePromiseShare;
  const CoverResult full = SearchCover(problem, whole);
  if (full.stopped || full.sets.empty()) return full;
  CoverSearchOptions rest = options;
  rest.seconds = std::max(0.0, options.seconds) - whole.seconds;
  const Space space(problem);
  SearchRun run(space, rest, WorkerCount(space, options.workers));
  run.phase.store("local search");
  run.best.Offer(ToBits(full.sets), full.uncovered);
  if (!run.Halted()) LocalSearch(run, static_cast<uint64_t>(rest.seconds * kWorkPerSecond));
  CoverResult result = MakeResult(space, run.best.Sets(), run.best.Uncovered());
  result.greedySize = full.greedySize;
  result.greedyUncovered = full.greedyUncovered;
  result.stopped = run.stoppedByCaller;
  result.provenShortest = run.best.Proven();
  result.cutShort = full.cutShort || (options.seed.has_value() && !run.stoppedByCaller &&
                                      !result.provenShortest && run.Now() >= run.end);
  return result;
}

}  // namespace

std::string CoverProblemError(const CoverProblem& p) {
  if (p.setSize < 1 || p.setSize > 7) return "a set must hold 1 to 7 hot numbers";
  if (p.numbers < p.setSize || p.numbers > 80)
    return "there must be at least as many hot numbers as a set holds, and at most 80";
  if (p.t < 1 || p.t > p.m) return "the guarantee needs 1 <= T <= M";
  if (p.m > p.numbers) return "M cannot be more than the hot numbers";
  if (const uint64_t targets = Binomial(p.numbers, p.m); targets > kMaxCoverTargets) {
    return "the " + GroupedCount(targets) + " subsets of " + std::to_string(p.m) +
           " hot numbers are more than the " + GroupedCount(kMaxCoverTargets) +
           " the search keeps in its " + std::to_string(kCoverMemory >> 20) +
           " MB: use fewer hot numbers or a smaller M";
  }
  return {};
}

CoverResult GreedyCover(const CoverProblem& problem, std::optional<std::size_t> maxSets) {
  const Space space(problem);
  uint64_t uncovered = 0;
  std::vector<Bits> sets = PlainGreedySets(space, SetLimit(maxSets), uncovered);
  CoverResult result = MakeResult(space, std::move(sets), uncovered);
  result.greedySize = result.sets.size();
  result.greedyUncovered = uncovered;
  return result;
}

CoverResult SearchCover(const CoverProblem& problem, const CoverSearchOptions& options) {
  if (options.allowedHoles > 0) return SearchShare(problem, options);
  const Space space(problem);
  SearchRun run(space, options, WorkerCount(space, options.workers));
  const PartSearch searchPart = SearchCover;
  Standing standing{run, problem, searchPart};
  RunSchedule(standing);
  CoverResult result = MakeResult(space, run.best.Sets(), run.best.Uncovered());
  result.greedySize = standing.greedySize;
  result.greedyUncovered = standing.greedyUncovered;
  result.stopped = run.stoppedByCaller;
  result.provenShortest = run.best.Proven();
  result.cutShort = options.seed.has_value() && !run.stoppedByCaller && !result.provenShortest &&
                    run.Now() >= run.end;
  return result;
}

}  // namespace covering
