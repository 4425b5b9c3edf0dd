// The exact odds and the guarantee holes of a list, in one run beside a
// straightforward exact count of our own: every draw scored against every
// set. The slow count runs where it finishes in reasonable time; elsewhere its
// time is projected from a measured share of the draws.
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "targets.h"
#include "wheel/binomial.h"
#include "wheel/game.h"
#include "wheel/guarantee_holes.h"
#include "wheel/list_odds.h"
#include "wheel/position_bits.h"
#include "wheel/tier_odds.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Sets of `draw` numbers from 1..numbers, every number used, as a run of the
// generator over that many hot numbers would give.
std::vector<LotterySet> MakeList(int numbers, int draw, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<int> hot(static_cast<std::size_t>(numbers));
  for (int n = 0; n < numbers; ++n) hot[static_cast<std::size_t>(n)] = n + 1;
  std::vector<LotterySet> sets;
  for (int i = 0; i < count; ++i) {
    // The first sets walk through every number once, so that none is left out.
    std::vector<int> pick;
    for (int k = 0; k < draw; ++k) pick.push_back(1 + (i * draw + k) % numbers);
    if (i * draw >= numbers) {
      std::shuffle(hot.begin(), hot.end(), random);
      pick.assign(hot.begin(), hot.begin() + draw);
    }
    std::sort(pick.begin(), pick.end());
    pick.erase(std::unique(pick.begin(), pick.end()), pick.end());
    LotterySet set;
    for (int n : pick) set.numbers[set.size++] = static_cast<uint8_t>(n);
    sets.push_back(set);
  }
  return sets;
}

// The baseline: draws in lexicographic order, each against every set, until
// `limit` draws are done, with the same popcount instruction as ours.
// Returns the draws scored.
HARDWARE_POPCOUNT_TOO uint64_t ScoreDraws(const std::vector<LotterySet>& sets, int pool, int draw,
                                          uint64_t limit, std::vector<uint64_t>& best) {
  std::vector<NumberMask> masks;
  for (const LotterySet& set : sets) masks.push_back(set.Mask());
  best.assign(static_cast<std::size_t>(draw) + 1, 0);
  std::vector<int> drawn(static_cast<std::size_t>(draw));
  for (int i = 0; i < draw; ++i) drawn[static_cast<std::size_t>(i)] = i + 1;
  uint64_t done = 0;
  while (done < limit) {
    NumberMask mask;
    for (int n : drawn) mask.Add(n);
    int top = 0;
    for (const NumberMask& set : masks) top = std::max(top, (set & mask).Count());
    ++best[static_cast<std::size_t>(top)];
    ++done;
    int i = draw - 1;
    while (i >= 0 && drawn[static_cast<std::size_t>(i)] == pool - draw + i + 1) --i;
    if (i < 0) break;
    ++drawn[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < draw; ++j)
      drawn[static_cast<std::size_t>(j)] = drawn[static_cast<std::size_t>(j - 1)] + 1;
  }
  return done;
}

struct OddsCase {
  int pool, draw, numbers, sets;
  double target;      // seconds, or 0 for none
  double speedup;     // the least ratio to the baseline, or 0 for none
  bool fullBaseline;  // the baseline runs to the end
};

void RunOdds(const OddsCase& c, Targets& targets) {
  const auto sets =
      MakeList(c.numbers, c.draw, c.sets, static_cast<unsigned>(c.numbers * 131 + c.sets));
  auto start = Clock::now();
  const auto odds = CountListOdds(sets, c.pool, c.draw);
  const double ours = Seconds(start);

  const uint64_t all = Binomial(c.pool, c.draw);
  std::vector<uint64_t> best;
  start = Clock::now();
  const uint64_t scored = ScoreDraws(sets, c.pool, c.draw, c.fullBaseline ? all : all / 2000, best);
  const double measured = Seconds(start);
  const double baseline = measured * static_cast<double>(all) / static_cast<double>(scored);
  const bool agrees = !c.fullBaseline || (odds && best == odds->best);

  std::printf(
      "pool %d, draw %d, %d numbers, %6d sets: ours %8.3f s, every draw %s %9.1f s, ratio %8.0fx",
      c.pool, c.draw, c.numbers, c.sets, ours, c.fullBaseline ? "  " : "~", baseline,
      baseline / ours);
  if (c.target > 0)
    std::printf(", target under %.1f s: %s", c.target, targets.Check(ours < c.target));
  if (c.speedup > 0)
    std::printf(", target %.0fx: %s", c.speedup, targets.Check(baseline / ours >= c.speedup));
  std::printf("%s\n", agrees ? "" : ", COUNTS DIFFER");
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall = 0;
  double cpu = 0;
};

Timing TimeCount(const std::vector<LotterySet>& sets, int pool, int draw) {
  const double cpu = CpuSeconds();
  const auto start = Clock::now();
  const auto odds = CountListOdds(sets, pool, draw);
  return {Seconds(start), CpuSeconds() - cpu};
}

// How the count scales: its CPU time with every worker on one core (the
// threads it starts inherit this thread's cores) beside its CPU time on all
// of them; equal when no two workers get in each other's way.
void RunScaling(int numbers, double wallTarget, Targets& targets) {
  const auto sets = MakeList(numbers, 7, 1000, static_cast<unsigned>(numbers * 131 + 1000));
  cpu_set_t all;
  sched_getaffinity(0, sizeof all, &all);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  sched_setaffinity(0, sizeof one, &one);
  const Timing single = TimeCount(sets, 80, 7);
  sched_setaffinity(0, sizeof all, &all);
  const Timing every = TimeCount(sets, 80, 7);
  std::printf(
      "pool 80, draw 7, %d numbers, 1000 sets: on one core %.2f s CPU; on %d cores %.2f s wall, "
      "%.2f s CPU; CPU all / one %.2f (target at most 1.30)",
      numbers, single.cpu, CPU_COUNT(&all), every.wall, every.cpu, every.cpu / single.cpu);
  if (wallTarget > 0) {
    std::printf(", target under %.1f s: %s", wallTarget, targets.Check(every.wall < wallTarget));
  }
  std::printf("\n");
}

// 1,000 tickets of a game of 5 of 69 and 1 of 26: 334 sets over 20 main
// numbers, each with the extras 1, 2 and 3, less two. Beside it the one-pool
// count of the same sets, and every draw of both pools scored against every
// ticket, projected from the first of them.
void RunGameReport() {
  const Game game{5, 69, GameExtras::kSecondPool, 1, 26};
  std::vector<Ticket> tickets;
  const std::vector<LotterySet> sets = MakeList(20, 5, 334, 26);
  for (const LotterySet& set : sets) {
    for (int extra = 1; extra <= 3; ++extra) {
      Ticket ticket{set, {}};
      ticket.extras.Add(extra);
      tickets.push_back(ticket);
    }
  }
  tickets.resize(1000);
  const std::vector<Tier> tiers = EveryTier(game);
  auto start = Clock::now();
  const std::optional<TierOdds> odds = CountTierOdds(tickets, game, tiers);
  const double ours = Seconds(start);
  start = Clock::now();
  const std::optional<ListOdds> onePool = CountListOdds(sets, game.pool, game.draw);
  const double onePoolTime = Seconds(start);

  // The baseline: main draws in order, each with every extra drawn.
  const TierAward award = AwardOfTiers(game, tiers);
  std::vector<NumberMask> mains;
  for (const Ticket& ticket : tickets) mains.push_back(ticket.main.Mask());
  constexpr uint64_t kMainDraws = 20000;
  std::vector<int> drawn = {1, 2, 3, 4, 5};
  uint64_t paid = 0;
  start = Clock::now();
  for (uint64_t done = 0; done < kMainDraws; ++done) {
    NumberMask mask;
    for (int n : drawn) mask.Add(n);
    for (int extra = 1; extra <= game.secondPool; ++extra) {
      NumberMask pool;
      pool.Add(extra);
      for (std::size_t t = 0; t < tickets.size(); ++t) {
        const int tier = award[static_cast<std::size_t>((mains[t] & mask).Count())]
                              [static_cast<std::size_t>((tickets[t].extras & pool).Count())];
        paid += tier >= 0 ? 1 : 0;
      }
    }
    int i = game.draw - 1;
    while (i >= 0 && drawn[static_cast<std::size_t>(i)] == game.pool - game.draw + i + 1) --i;
    ++drawn[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < game.draw; ++j)
      drawn[static_cast<std::size_t>(j)] = drawn[static_cast<std::size_t>(j - 1)] + 1;
  }
  const double baseline = Seconds(start) * static_cast<double>(Binomial(game.pool, game.draw)) /
                          static_cast<double>(kMainDraws);
  std::printf(
      "game 5/69+1/26, 20 numbers, 1000 tickets of 3 extras: ours %.3f s, the one-pool count "
      "%.3f s (ratio %.1f), every draw ~ %.0f s, ratio %.0fx, target under 1.0 s: %s%s\n",
      ours, onePoolTime, ours / onePoolTime, baseline, baseline / ours,
      ours < 1.0 ? "met" : "MISSED", odds && onePool && paid > 0 ? "" : ", NO COUNT");
}

}  // namespace

int main() {
  std::printf("bench_report: %u cores; 'every draw ~' is projected from 1/2000 of the draws\n",
              std::thread::hardware_concurrency());
  const OddsCase cases[] = {
      {49, 6, 20, 1000, 0, 1000, true},  {49, 6, 49, 1000, 0.5, 0, true},
      {80, 7, 40, 10000, 1.0, 0, false}, {80, 7, 60, 10000, 5.0, 0, false},
      {80, 7, 80, 1000, 0, 0, false},
  };
  Targets targets;
  for (const OddsCase& c : cases) RunOdds(c, targets);
  RunScaling(49, 0, targets);
  RunScaling(80, 3.0, targets);
  RunGameReport();

  // The guarantee holes of 10,000 sets over 40 numbers, every T:M with M up to 7.
  const auto sets = MakeList(40, 7, 10000, 40);
  std::vector<int> numbers(40);
  for (int n = 0; n < 40; ++n) numbers[static_cast<std::size_t>(n)] = n + 1;
  double slowest = 0;
  int slowT = 0, slowM = 0;
  for (int m = 1; m <= 7; ++m) {
    for (int t = 1; t <= m; ++t) {
      const auto start = Clock::now();
      const GuaranteeHoles holes = FindGuaranteeHoles(sets, numbers, t, m, 20);
      const double took = Seconds(start);
      if (took > slowest) {
        slowest = took;
        slowT = t;
        slowM = m;
      }
      (void)holes;
    }
  }
  std::printf(
      "holes, 10,000 sets over 40 numbers, every T:M up to M = 7: slowest %d:%d in %.3f s, target "
      "under 1 s: %s\n",
      slowT, slowM, slowest, targets.Check(slowest < 1.0));
  std::printf("peak memory %ld MB, target under 256 MB: %s\n", PeakMegabytes(),
              targets.Check(PeakMegabytes() < 256));
  return targets.ExitStatus();
}
