#include "cover_starts.h"

#include <algorithm>
#include <barrier>
#include <cmath>
#include <random>
#include <span>

#include "cover_annealer.h"
#include "cover_greedy.h"
#include "every_core.h"
#include "symmetric_cover.h"
#include "turning_search.h"

namespace covering {

double WorkerTemperature(unsigned worker, unsigned workers) {
  const double share = workers <= 1 ? 0.5 : static_cast<double>(worker) / (workers - 1);
  return 0.1 * std::pow(4.0, share);
}

uint64_t WorkerSeed(const CoverSearchOptions& options, unsigned worker) {
  static std::atomic<uint64_t> runs{0};
  const uint64_t clock =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t base =
      options.seed ? *options.seed
                   : ((uint64_t{std::random_device{}()} << 32) ^ clock ^ runs.fetch_add(1));
  return base * 0x9E3779B97F4A7C15ULL + worker;
}

bool RunWatched(SearchRun& run, std::size_t tasks, unsigned workers,
                const std::function<void(unsigned worker, std::size_t task)>& job) {
  const std::vector<uint64_t> weights(tasks, 1);
  return RunOnEveryCore(weights, workers, run.stop, job, [&](double) { return run.Report(); });
}

std::vector<Bits> GreedyStart(SearchRun& run, uint64_t& uncovered, SteadyClock::time_point until) {
  run.phase.store("greedy");
  std::vector<Bits> sets;
  uncovered = run.space.targets;
  // Where no full list is there yet, this is the first one: a stop waits
  // for it only a moment (a small problem's comes within it), and otherwise
  // only the end of the time for a first list cuts it short.
  const Halt halt = [&run, until] {
    if (!run.best.Full()) return run.FirstListHalted();
    return run.Now() >= std::min(until, run.end) || run.stop.load(std::memory_order_relaxed);
  };
  std::atomic<bool> never{false};
  const uint64_t one = 1;
  RunOnEveryCore(
      std::span(&one, 1), 1, never,
      [&](unsigned, std::size_t) {
        sets = GreedySets(run.space, SetLimit(run.options.maxSets), uncovered, halt);
      },
      [&](double) {
        run.Report();
        return true;
      });
  run.best.Offer(sets, uncovered);
  return sets;
}

namespace {

// The step down to a base fewer wants the one temperature at which a move
// that leaves one more orbit uncovered is taken about once in 28 (0.3 of a
// round's length), spread a little over the workers.
double StepDownTemperature(unsigned worker, unsigned workers) {
  const double share = workers <= 1 ? 0.5 : static_cast<double>(worker) / (workers - 1);
  return 0.28 + 0.04 * share;
}

// One stage of the turning searches: every worker a search of the way
// turningOf(worker) from as many bases of it as bases[way] (none where 0),
// until `until` (or, seeded, `budget` of work), the workers' temperatures
// spread over each way's share of them (the workers shared among `ways`);
// the size of the shortest full list each way found, 0 where none.
std::vector<std::size_t> TurningStage(SearchRun& run, const std::vector<Turning>& turnings,
                                      const std::function<std::size_t(unsigned)>& turningOf,
                                      unsigned ways, const std::vector<std::size_t>& bases,
                                      uint64_t salt, uint64_t budget,
                                      SteadyClock::time_point until) {
  const unsigned workers = run.workers;
  const Halt halt = run.HaltNow();
  std::vector<std::size_t> found(workers, 0);
  RunWatched(run, workers, workers, [&](unsigned, std::size_t task) {
    const auto w = static_cast<unsigned>(task);
    const std::size_t way = turningOf(w);
    if (bases[way] < 1) return;
    const Turning turning = turnings[way];
    TurningSearch search(run.space, turning, bases[way], WorkerSeed(run.options, w) ^ salt,
                         (ways == 1 ? StepDownTemperature(w, workers)
                                    : WorkerTemperature(w / ways, (workers + ways - 1) / ways)) *
                             turning.length,
                         run.best, halt);
    found[w] = search
                   .Run([&](uint64_t work) {
                     if (run.Halted()) return true;
                     return run.options.seed ? work >= budget : run.Now() >= until;
                   })
                   .size();
  });
  std::vector<std::size_t> shortest(turnings.size(), 0);
  for (unsigned w = 0; w < workers; ++w) {
    std::size_t& s = shortest[turningOf(w)];
    if (found[w] > 0 && (s == 0 || found[w] < s)) s = found[w];
  }
  return shortest;
}

}  // namespace

std::size_t StepDownWay(const std::vector<Turning>& turnings,
                        const std::vector<std::size_t>& shortest) {
  std::size_t best = turnings.size(), bestNext = 0;
  for (std::size_t i = 0; i < turnings.size(); ++i) {
    const auto length = static_cast<std::size_t>(turnings[i].length);
    if (shortest[i] <= length) continue;
    const std::size_t next = ((shortest[i] - 1) / length) * length;
    if (best == turnings.size() || next < bestNext) {
      best = i;
      bestNext = next;
    }
  }
  return best;
}

void TurningStart(SearchRun& run, const std::vector<Bits>& start, uint64_t budget,
                  SteadyClock::time_point until) {
  run.phase.store("turning search");
  const std::vector<Turning> turnings = TurningsOf(run.space.v);
  if (turnings.empty() || start.empty()) return;
  // First every way of turning from just under the start's size; then the
  // rest of the time every worker on the way whose next step down is the
  // shortest list, a base below what it found: the hard last step wants all
  // the workers.
  const SteadyClock::time_point now = run.Now();
  const auto firstEnd = now + (until - now) * 2 / 5;
  const uint64_t firstBudget = budget / 5 * 2;
  std::vector<std::size_t> bases;
  for (const Turning& t : turnings) {
    bases.push_back((start.size() - 1) / static_cast<std::size_t>(t.length));
  }
  const auto ways = static_cast<unsigned>(turnings.size());
  const auto everyWay = [ways](unsigned w) { return std::size_t{w % ways}; };
  const std::vector<std::size_t> shortest =
      TurningStage(run, turnings, everyWay, ways, bases, 0x5bd1e995, firstBudget, firstEnd);
  if (run.Halted()) return;
  const std::size_t best = StepDownWay(turnings, shortest);
  if (best == turnings.size()) {
    // No way found a list that a base can be taken from: all go on afresh.
    TurningStage(run, turnings, everyWay, ways, bases, 0x2545f491, budget - firstBudget, until);
    return;
  }
  std::vector<std::size_t> fewer(turnings.size(), 0);
  fewer[best] = (shortest[best] - 1) / static_cast<std::size_t>(turnings[best].length);
  TurningStage(
      run, turnings, [best](unsigned) { return best; }, 1, fewer, 0x2545f491, budget - firstBudget,
      until);
}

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

void LocalSearch(SearchRun& run, uint64_t budget) {
  run.phase.store("local search");
  const Space& space = run.space;
  const unsigned workers = run.workers;
  const std::vector<Bits> start = run.best.Sets();
  const uint64_t startUncovered = run.best.Uncovered();
  struct Offer {
    uint64_t uncovered;
    std::size_t size;
  };
  std::vector<Offer> offers(workers, Offer{startUncovered, start.size()});
  std::vector<Bits> leaderSets = start;
  Offer leader{startUncovered, start.size()};
  uint64_t rounds = 0;
  bool finished = false;
  std::vector<const Annealer*> annealers(workers, nullptr);
  std::barrier sync(static_cast<std::ptrdiff_t>(workers), [&]() noexcept {
    ++rounds;
    for (unsigned w = 0; w < workers; ++w) {
      if (annealers[w] != nullptr &&
          Better(offers[w].uncovered, offers[w].size, leader.uncovered, leader.size)) {
        leader = offers[w];
        leaderSets = annealers[w]->Best();
      }
    }
    // No list can be shorter than the m-subsets over what one set covers.
    const bool least =
        leader.uncovered == 0 && leader.size <= (space.targets + space.perSet - 1) / space.perSet;
    finished = least || run.Halted() || (run.options.seed && rounds * kRoundWork >= budget);
  });
  const Halt halt = run.HaltNow();
  // Every worker must reach every round, so the fan-out is never called
  // off; a stop is seen by the rounds instead.
  std::atomic<bool> never{false};
  const std::vector<uint64_t> weights(workers, 1);
  RunOnEveryCore(
      weights, workers, never,
      [&](unsigned, std::size_t task) {
        const auto w = static_cast<unsigned>(task);
        if (run.Halted()) {
          sync.arrive_and_drop();
          return;
        }
        Annealer annealer(space, start, startUncovered, WorkerSeed(run.options, w),
                          WorkerTemperature(w, workers), run.best, halt);
        annealers[w] = &annealer;
        for (uint64_t round = 1;; ++round) {
          const uint64_t roundEnd = round * kRoundWork;
          annealer.Run([&](uint64_t work) { return work >= roundEnd || run.Halted(); });
          offers[w] = Offer{annealer.BestUncovered(), annealer.Best().size()};
          sync.arrive_and_wait();
          if (finished) break;
          if (Better(leader.uncovered, leader.size, offers[w].uncovered, offers[w].size))
            annealer.Adopt(leaderSets, leader.uncovered);
        }
        run.best.Offer(annealer.Best(), annealer.BestUncovered());
        annealers[w] = nullptr;  // ordered before the arrival, so no round reads it again
        sync.arrive_and_drop();
      },
      [&](double) {
        run.Report();
        return true;
      });
}

}  // namespace covering
