/*
 * Improves the board's list by annealing on several workers at once, in rounds counted in work.
 * The workers start from the same list, each with its own seed and temperature, and meet at a
 * barrier after each round. The barrier's completion step picks the leading list so far and
 * decides whether to end; workers behind the leader adopt its list before going on. The shared
 * state needs no lock: a worker writes only its own slots before arriving, and the completion step
 * alone writes the rest while the others wait.
 */
#include "cover/local_search.h"

#include <atomic>
#include <barrier>
#include <vector>

#include "cover/annealer.h"
#include "cover/workers.h"
#include "wheel/every_core.h"

namespace covering {

void LocalSearch(SearchRun& run, uint64_t budget) {
  const Space& space = run.space;
  const unsigned workers = run.workers;
  const std::vector<Bits> start = run.best.Sets();
  const uint64_t startUncovered = run.best.Uncovered();
  const uint64_t allowed = run.best.Allowed();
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
          Better(offers[w].uncovered, offers[w].size, leader.uncovered, leader.size, allowed)) {
        leader = offers[w];
        leaderSets = annealers[w]->Best();
      }
    }
    // No list can be shorter than the m-subsets to cover over what one set
    // covers.
    const bool least = leader.uncovered <= allowed &&
                       leader.size <= (space.targets - allowed + space.perSet - 1) / space.perSet;
    // A seeded run ends on whole rounds: a budget of 2.5 rounds runs three. Without a seed the
    // budget is not looked at here.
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
          // Lowers the count the barrier waits for; returning without this would leave the other
          // workers waiting forever.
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
          // The barrier's one decision, not a fresh look at the clock, so that all workers leave
          // after the same round.
          if (finished) break;
          if (Better(leader.uncovered, leader.size, offers[w].uncovered, offers[w].size, allowed))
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
