#include "cover/turning_phase.h"

#include <functional>

#include "cover/workers.h"

namespace covering {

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

}  // namespace covering
