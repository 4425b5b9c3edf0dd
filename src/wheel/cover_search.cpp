#include "cover_search.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <limits>
#include <thread>

#include "binomial.h"
#include "cover_annealer.h"
#include "cover_greedy.h"
#include "cover_space.h"
#include "cover_starts.h"

namespace {

using namespace covering;

// The searches share memory for their counts; beyond this the machine would
// page rather than search.
constexpr uint64_t kSearchMemory = uint64_t{1} << 30;

unsigned WorkerCount(const Space& space, unsigned asked) {
  const unsigned cores = asked != 0 ? asked : std::max(1u, std::thread::hardware_concurrency());
  const uint64_t perWorker = space.targets * 10 + 1;
  return static_cast<unsigned>(std::clamp<uint64_t>(kSearchMemory / perWorker, 1, cores));
}

}  // namespace

std::string CoverProblemError(const CoverProblem& p) {
  if (p.setSize < 1 || p.setSize > 7) return "a set must hold 1 to 7 hot numbers";
  if (p.numbers < p.setSize || p.numbers > 80)
    return "there must be at least as many hot numbers as a set holds, and at most 80";
  if (p.t < 1 || p.t > p.m) return "the guarantee needs 1 <= T <= M";
  if (p.m > p.numbers) return "M cannot be more than the hot numbers";
  if (Binomial(p.numbers, p.m) > kMaxCoverTargets) {
    return "the " + std::to_string(Binomial(p.numbers, p.m)) + " subsets of " +
           std::to_string(p.m) + " hot numbers are more than the search can hold (" +
           std::to_string(kMaxCoverTargets) + "): use fewer hot numbers or a smaller M";
  }
  return {};
}

CoverResult SearchCover(const CoverProblem& problem, const CoverSearchOptions& options) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const Space space(problem);
  uint64_t greedyUncovered = 0;
  const std::vector<Bits> plainGreedy =
      GreedySets(space, SetLimit(options.maxSets), greedyUncovered);

  const unsigned workers = WorkerCount(space, options.workers);
  const double seconds = std::max(0.0, options.seconds);
  const auto part = [&](double share) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(seconds * share));
  };
  const Clock::time_point deadline = start + part(1);
  std::atomic<bool> stopAll{false};
  // First the lists that a layout of the hot numbers maps onto themselves,
  // then the turning searches; the local search starts from the shortest
  // full list of them all, or from greedy's.
  const std::size_t fewerThan =
      greedyUncovered == 0 ? plainGreedy.size() : SetLimit(options.maxSets) + 1;
  const std::optional<std::vector<Bits>> symmetric =
      SymmetricStart(problem, CoverProgress{plainGreedy.size(), greedyUncovered, 0}, fewerThan,
                     options, workers, deadline, stopAll);
  const std::vector<Bits>& first = symmetric ? *symmetric : plainGreedy;
  const uint64_t startUncovered = symmetric ? 0 : greedyUncovered;
  const uint64_t turningBudget = static_cast<uint64_t>(seconds * kTurningShare * kWorkPerSecond);
  // (Only full lists, and only when a base and its turns are fewer sets.)
  const bool turning =
      startUncovered == 0 && space.v >= 4 && first.size() >= static_cast<std::size_t>(space.v);
  const std::vector<Bits> greedy =
      turning
          ? TurningStart(space, first, options, workers, turningBudget,
                         std::min(deadline, Clock::now() + part(kTurningShare)), deadline, stopAll)
          : first;
  const uint64_t budget = static_cast<uint64_t>(seconds * (1 - kSymmetricShare) * kWorkPerSecond) -
                          (turning ? turningBudget : 0);
  std::vector<Standing> standings(workers);
  std::vector<std::vector<Bits>> found(workers, greedy);
  std::vector<uint64_t> foundUncovered(workers, startUncovered);
  {
    // The searches run in rounds of a fixed amount of work; between rounds
    // every search that is behind takes up the best list of all (fewest
    // holes, then fewest sets, then the first search), so that all of them
    // work on the next step down. Rounds of work, not of time, keep a seeded
    // run the same.
    struct Offer {
      uint64_t uncovered;
      std::size_t size;
    };
    std::vector<Offer> offers(workers, Offer{startUncovered, greedy.size()});
    std::vector<Bits> leaderSets = greedy;
    Offer leader{startUncovered, greedy.size()};
    uint64_t rounds = 0;
    bool finished = false;
    auto better = [](Offer a, Offer b) {
      return a.uncovered < b.uncovered || (a.uncovered == b.uncovered && a.size < b.size);
    };
    std::vector<const Annealer*> annealers(workers, nullptr);
    std::barrier sync(static_cast<std::ptrdiff_t>(workers), [&]() noexcept {
      ++rounds;
      for (unsigned w = 0; w < workers; ++w) {
        if (annealers[w] != nullptr && better(offers[w], leader)) {
          leader = offers[w];
          leaderSets = annealers[w]->Best();
        }
      }
      // No list can be shorter than the m-subsets over what one set covers.
      const bool least =
          leader.uncovered == 0 && leader.size <= (space.targets + space.perSet - 1) / space.perSet;
      finished = least || stopAll.load() ||
                 (options.seed ? rounds * kRoundWork >= budget : Clock::now() >= deadline);
    });
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        if (!options.seed && Clock::now() >= deadline) {
          standings[w].done.store(true);
          sync.arrive_and_drop();
          return;
        }
        Annealer annealer(space, greedy, WorkerSeed(options, w), WorkerTemperature(w, workers));
        annealers[w] = &annealer;
        for (uint64_t round = 1;; ++round) {
          const uint64_t roundEnd = round * kRoundWork;
          annealer.Run(standings[w], [&](uint64_t work) {
            if (stopAll.load(std::memory_order_relaxed)) return true;
            return work >= roundEnd || (!options.seed && Clock::now() >= deadline);
          });
          offers[w] = Offer{annealer.BestUncovered(), annealer.Best().size()};
          sync.arrive_and_wait();
          if (finished) break;
          if (better(leader, offers[w])) annealer.Adopt(leaderSets, leader.uncovered);
        }
        found[w] = annealer.Best();
        foundUncovered[w] = annealer.BestUncovered();
        annealers[w] = nullptr;  // ordered before the arrival, so no round reads it again
        standings[w].done.store(true);
        sync.arrive_and_drop();
      });
    }
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      bool allDone = true;
      CoverProgress progress{greedy.size(), startUncovered, 0};
      uint64_t leastWork = std::numeric_limits<uint64_t>::max();
      for (const Standing& standing : standings) {
        allDone = allDone && standing.done.load();
        const uint64_t size = standing.bestSize.load(std::memory_order_relaxed);
        const uint64_t uncovered = standing.bestUncovered.load(std::memory_order_relaxed);
        if (uncovered < progress.bestUncovered ||
            (uncovered == progress.bestUncovered && size < progress.bestSize)) {
          progress.bestSize = size;
          progress.bestUncovered = uncovered;
        }
        leastWork = std::min<uint64_t>(leastWork, standing.work.load(std::memory_order_relaxed));
      }
      if (allDone) break;
      progress.secondsLeft =
          options.seed
              ? static_cast<double>(budget - std::min(budget, leastWork)) / kWorkPerSecond
              : std::max(0.0, std::chrono::duration<double>(deadline - Clock::now()).count());
      if (options.progress && !stopAll.load() && !options.progress(progress)) stopAll.store(true);
    }
  }

  // The best of all: fewest uncovered, then fewest sets, then the first
  // worker, so that a seeded run always picks the same.
  std::vector<Bits> best = greedy;
  uint64_t bestUncovered = startUncovered;
  for (unsigned w = 0; w < workers; ++w) {
    if (foundUncovered[w] < bestUncovered ||
        (foundUncovered[w] == bestUncovered && found[w].size() < best.size())) {
      best = found[w];
      bestUncovered = foundUncovered[w];
    }
  }
  CoverResult result = MakeResult(space, std::move(best), bestUncovered);
  result.greedySize = plainGreedy.size();
  result.greedyUncovered = greedyUncovered;
  result.stopped = stopAll.load();
  return result;
}
