#include "cover/split.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>

#include "cover/greedy.h"
#include "cover/workers.h"
#include "wheel/binomial.h"
#include "wheel/every_core.h"

namespace covering {
namespace {

// The parts whose greedy lists are worth estimating: larger ones take
// longer than the estimates' share of the time.
constexpr uint64_t kMostEstimatedTargets = 1'000'000;
// The share of the search's seconds the estimates may take.
constexpr double kEstimateShare = 0.1;

}  // namespace

bool SplitKeepsPromise(std::span<const CoverPart> parts, int t, int m) {
  // The most hot numbers a draw can hold with fewer than m_i in every part.
  int most = 0;
  for (const CoverPart& part : parts) {
    if (part.m < t && part.m <= part.numbers) return false;
    most += std::min(part.m - 1, part.numbers);
  }
  return most < m;
}

std::vector<CoverPart> CheapestSplit(int numbers, int setSize, int t, int m,
                                     const PartEstimate& estimate) {
  // Least cost of the first u numbers in parts whose (m_i - 1) add up to s;
  // every part keeps at least "t if t", so none needs more than m - t + 1.
  constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();
  const int budget = m - 1;
  struct Cell {
    uint64_t cost = kNone;
    CoverPart last;
    int parts = 0;
  };
  std::vector<std::vector<Cell>> best(static_cast<std::size_t>(numbers) + 1,
                                      std::vector<Cell>(static_cast<std::size_t>(budget) + 1));
  best[0][0].cost = 0;
  std::map<std::pair<int, int>, std::optional<uint64_t>> known;
  auto sizeOf = [&](CoverPart part) {
    const auto key = std::make_pair(part.numbers, part.m);
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, estimate(part)).first;
    return found->second;
  };
  for (int u = 0; u < numbers; ++u) {
    for (int s = 0; s <= budget; ++s) {
      const Cell here = best[static_cast<std::size_t>(u)][static_cast<std::size_t>(s)];
      if (here.cost == kNone) continue;
      for (int mi = t; mi <= m - t + 1 && s + mi - 1 <= budget; ++mi) {
        for (int n = std::max(setSize, mi); u + n <= numbers; ++n) {
          if (u == 0 && n == numbers) continue;  // the whole, not a split
          const std::optional<uint64_t> size = sizeOf({n, mi});
          if (!size) continue;
          Cell& next = best[static_cast<std::size_t>(u + n)][static_cast<std::size_t>(s + mi - 1)];
          if (here.cost + *size < next.cost) next = {here.cost + *size, {n, mi}, here.parts + 1};
        }
      }
    }
  }
  int at = -1;
  for (int s = 0; s <= budget; ++s) {
    const Cell& cell = best[static_cast<std::size_t>(numbers)][static_cast<std::size_t>(s)];
    if (cell.cost != kNone &&
        (at < 0 ||
         cell.cost < best[static_cast<std::size_t>(numbers)][static_cast<std::size_t>(at)].cost))
      at = s;
  }
  std::vector<CoverPart> parts;
  for (int u = numbers, s = at; at >= 0 && u > 0;) {
    const CoverPart part = best[static_cast<std::size_t>(u)][static_cast<std::size_t>(s)].last;
    parts.push_back(part);
    u -= part.numbers;
    s -= part.m - 1;
  }
  std::reverse(parts.begin(), parts.end());
  return parts;
}

namespace {

// Every part that a split may use and whose greedy list is worth
// estimating, the smallest first.
std::vector<CoverPart> Candidates(const CoverProblem& problem) {
  std::vector<CoverPart> candidates;
  for (int mi = problem.t; mi <= problem.m - problem.t + 1; ++mi) {
    for (int n = std::max(problem.setSize, mi); n + problem.setSize <= problem.numbers; ++n) {
      if (Binomial(n, mi) <= kMostEstimatedTargets) candidates.push_back({n, mi});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](CoverPart a, CoverPart b) {
    return Binomial(a.numbers, a.m) < Binomial(b.numbers, b.m);
  });
  return candidates;
}

CoverProblem PartProblem(const CoverProblem& problem, CoverPart part) {
  return {part.numbers, problem.setSize, problem.t, part.m};
}

// The full greedy list of each candidate, estimated on every core, as far as
// the estimates' share of the time goes (or, seeded, as many candidates, in
// order, as that share of counted work pays); empty where none was made.
// Their lists joined are the first full list, so a stop waits for them
// only a moment, and the split is then made of the parts estimated so far.
std::vector<std::optional<std::vector<Bits>>> Estimates(SearchRun& run, const CoverProblem& problem,
                                                        const std::vector<CoverPart>& candidates,
                                                        SteadyClock::time_point until) {
  std::vector<bool> estimated(candidates.size(), true);
  if (run.options.seed) {
    double budget =
        std::max(0.0, run.options.seconds) * kEstimateShare * run.workers * kGreedyVisitsPerSecond;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const double work = GreedyWork(Space(PartProblem(problem, candidates[i])));
      estimated[i] = work <= budget;
      if (estimated[i]) budget -= work;
    }
  }
  const SteadyClock::time_point estimatesEnd =
      run.options.seed ? run.end : std::min(until, run.After(kEstimateShare));
  const Halt halt = [&] { return run.Now() >= estimatesEnd || run.FirstListHalted(); };
  std::vector<std::optional<std::vector<Bits>>> greedy(candidates.size());
  std::atomic<bool> never{false};
  const std::vector<uint64_t> weights(candidates.size(), 1);
  RunOnEveryCore(
      weights, run.workers, never,
      [&](unsigned, std::size_t i) {
        if (!estimated[i] || halt()) return;
        const Space part(PartProblem(problem, candidates[i]));
        uint64_t uncovered = 0;
        std::vector<Bits> sets = GreedySets(part, SetLimit(std::nullopt), uncovered, halt);
        if (uncovered == 0) greedy[i] = std::move(sets);
      },
      [&](double) {
        run.Report();
        return true;
      });
  return greedy;
}

// The parts' lists, each moved onto its own hot numbers, joined.
std::vector<Bits> Joined(const std::vector<CoverPart>& parts,
                         const std::vector<std::vector<Bits>>& lists) {
  std::vector<Bits> joined;
  int first = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (Bits set : lists[i]) {
      std::array<int, 80> elements{};
      const int n = Elements(set, elements.data());
      Bits moved;
      for (int j = 0; j < n; ++j) moved.Set(elements[static_cast<std::size_t>(j)] + first);
      joined.push_back(moved);
    }
    first += parts[i].numbers;
  }
  return joined;
}

// Each part searched in turn, its share of the time left in proportion to
// its m-subsets (a seeded run's shares in seconds of counted work); the
// time a part leaves unused goes to the next. The joined list goes to the
// board again whenever a part comes out shorter.
void SearchParts(SearchRun& run, const CoverProblem& problem, const std::vector<CoverPart>& parts,
                 std::vector<std::vector<Bits>>& lists, double share, SteadyClock::time_point until,
                 const PartSearch& searchPart) {
  const CoverSearchOptions& options = run.options;
  uint64_t weightLeft = 0;
  for (const CoverPart& part : parts) weightLeft += Binomial(part.numbers, part.m);
  const double seededSeconds = std::max(0.0, options.seconds) * (share - kEstimateShare);
  for (std::size_t i = 0; i < parts.size() && !run.Halted(); ++i) {
    const CoverPart& part = parts[i];
    const uint64_t weight = Binomial(part.numbers, part.m);
    CoverSearchOptions partOptions;
    if (options.seed) {
      partOptions.seconds = seededSeconds * static_cast<double>(weight) /
                            static_cast<double>(weightLeft + (weightLeft == 0));
      partOptions.seed = *options.seed * 0x2545F4914F6CDD1DULL + i + 1;
    } else {
      const double left = std::max(0.0, std::chrono::duration<double>(until - run.Now()).count());
      partOptions.seconds = left * static_cast<double>(weight) / static_cast<double>(weightLeft);
      weightLeft -= weight;
    }
    partOptions.workers = run.workers;
    partOptions.splitHotNumbers = false;
    partOptions.clock = options.clock;
    partOptions.progress = [&](const CoverProgress& shown) {
      if (shown.bestSize == 0 || shown.bestUncovered != 0 || shown.bestSize >= lists[i].size())
        return run.Report();
      return run.ReportFull(run.best.ShownSize() - lists[i].size() + shown.bestSize);
    };
    const CoverResult found = searchPart(PartProblem(problem, part), partOptions);
    if (found.uncovered != 0 || found.sets.size() >= lists[i].size()) continue;
    lists[i] = ToBits(found.sets);
    run.best.Offer(Joined(parts, lists), 0);
  }
}

}  // namespace

void SplitStart(SearchRun& run, const CoverProblem& problem, double share,
                const PartSearch& searchPart) {
  if (problem.m <= problem.t || run.space.targets < kLeastSplitTargets) return;
  const SteadyClock::time_point until = std::min(run.end, run.After(share));
  const std::vector<CoverPart> candidates = Candidates(problem);
  const std::vector<std::optional<std::vector<Bits>>> greedy =
      Estimates(run, problem, candidates, until);
  const auto listOf = [&](CoverPart part) -> const std::optional<std::vector<Bits>>* {
    const auto at = std::find(candidates.begin(), candidates.end(), part);
    return at == candidates.end() ? nullptr
                                  : &greedy[static_cast<std::size_t>(at - candidates.begin())];
  };
  const std::vector<CoverPart> parts =
      CheapestSplit(problem.numbers, problem.setSize, problem.t, problem.m,
                    [&](CoverPart part) -> std::optional<uint64_t> {
                      const auto* list = listOf(part);
                      if (list == nullptr || !*list) return std::nullopt;
                      return (*list)->size();
                    });
  if (parts.empty()) return;
  std::vector<std::vector<Bits>> lists;
  for (const CoverPart& part : parts) lists.push_back(**listOf(part));
  run.best.Offer(Joined(parts, lists), 0);
  SearchParts(run, problem, parts, lists, share, until, searchPart);
}

}  // namespace covering
