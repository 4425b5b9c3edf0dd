#include "cover/greedy.h"

#include <algorithm>
#include <atomic>
#include <span>

#include "cover/random.h"
#include "wheel/every_core.h"

namespace covering {
namespace {

// The exact greedy is used while its tables stay small; beyond, each step
// picks the best of a few sets drawn around the first uncovered m-subset.
constexpr uint64_t kMaxGreedyCandidates = 4'000'000;
// (Each update ranks a set; beyond some 30 million of them the exact
// greedy takes seconds, longer than the searches it starts can spare.)
constexpr uint64_t kMaxGreedyUpdates = 30'000'000;
constexpr uint64_t kMaxGreedyScans = 200'000'000;
constexpr uint64_t kMaxPlainGreedyUpdates = 2'000'000'000;
constexpr uint64_t kGreedySamples = 32;
constexpr uint64_t kSampledGreedyWork = 50'000'000;

// The gain of every candidate set, lowered for each m-subset as it becomes
// covered, and the first candidate of the highest gain taken at each step.
std::vector<Bits> ExactGreedy(const Space& space, std::size_t limit, uint64_t& uncovered,
                              const Halt& halt) {
  const uint64_t candidates = Binomial(space.v, space.k);
  std::vector<uint32_t> gain(candidates, static_cast<uint32_t>(space.perSet));
  std::vector<uint8_t> covered(space.targets, 0);
  uncovered = space.targets;
  std::vector<Bits> sets;
  while (uncovered > 0 && sets.size() < limit && !(halt && halt())) {
    const uint64_t chosen =
        static_cast<uint64_t>(std::max_element(gain.begin(), gain.end()) - gain.begin());
    if (gain[chosen] == 0) break;
    const Bits set = Unrank(chosen, space.k, space.v);
    sets.push_back(set);
    space.ForEachCovered(set, [&](uint64_t target) {
      if (covered[target]) return;
      covered[target] = 1;
      --uncovered;
      space.ForEachCoveringSet(Unrank(target, space.m, space.v), [&](uint64_t c) { --gain[c]; });
    });
  }
  return sets;
}

// As many samples a step as keep the whole greedy to a second or two of work.
uint64_t SampledGreedySamples(const Space& space) {
  const uint64_t steps = space.targets / std::max<uint64_t>(1, space.perSet) * 5 + 1;
  return std::clamp<uint64_t>(kSampledGreedyWork / (steps * space.perSet + 1), 1, kGreedySamples);
}

std::vector<Bits> SampledGreedy(const Space& space, std::size_t limit, uint64_t& uncovered,
                                const Halt& halt) {
  // A bit each, so that the largest problems fit beside the searches.
  std::vector<bool> covered(space.targets, false);
  uncovered = space.targets;
  std::vector<Bits> sets;
  Random random(space.targets);
  const int samples = static_cast<int>(SampledGreedySamples(space));
  uint64_t first = 0;
  while (uncovered > 0 && sets.size() < limit && !(halt && halt())) {
    while (covered[first]) ++first;
    const Bits target = Unrank(first, space.m, space.v);
    Bits best;
    uint64_t bestGain = 0;
    for (int sample = 0; sample < samples; ++sample) {
      // t numbers of the target, the rest at random among all.
      Bits set;
      Bits left = target;
      for (int i = 0; i < space.t; ++i) {
        const int e =
            NthElement(left, static_cast<int>(random.Below(static_cast<uint64_t>(left.Count()))));
        set.Set(e);
        left.Clear(e);
      }
      left = Without(space.All(), set);
      for (int i = space.t; i < space.k; ++i) {
        const int e =
            NthElement(left, static_cast<int>(random.Below(static_cast<uint64_t>(left.Count()))));
        set.Set(e);
        left.Clear(e);
      }
      uint64_t gain = 0;
      space.ForEachCovered(set, [&](uint64_t r) { gain += covered[r] == 0; });
      if (gain > bestGain) {
        bestGain = gain;
        best = set;
      }
    }
    sets.push_back(best);
    space.ForEachCovered(best, [&](uint64_t r) {
      if (!covered[r]) {
        covered[r] = true;
        --uncovered;
      }
    });
  }
  return sets;
}

// Whether GreedySets takes the exact greedy: while its tables stay small.
bool ExactWithinReach(const Space& space) {
  const uint64_t candidates = Binomial(space.v, space.k);
  // The scans for the best cost about the candidates times the sets.
  const uint64_t scans = candidates * (space.targets / std::max<uint64_t>(1, space.perSet) + 1);
  return candidates <= kMaxGreedyCandidates &&
         space.targets * space.perTarget <= kMaxGreedyUpdates && scans <= kMaxGreedyScans;
}

}  // namespace

std::vector<Bits> GreedySets(const Space& space, std::size_t limit, uint64_t& uncovered,
                             const Halt& halt) {
  return ExactWithinReach(space) ? ExactGreedy(space, limit, uncovered, halt)
                                 : SampledGreedy(space, limit, uncovered, halt);
}

// About twice as many steps as the m-subsets over what one set covers.
double EstimatedGreedySteps(const Space& space) {
  return 2.0 * static_cast<double>(space.targets) /
             static_cast<double>(std::max<uint64_t>(1, space.perSet)) +
         1;
}

double GreedyWork(const Space& space) {
  // The exact greedy's scan for the best is a twelfth of a visit a set.
  const double steps = EstimatedGreedySteps(space);
  if (ExactWithinReach(space)) {
    return static_cast<double>(space.targets) * static_cast<double>(space.perTarget) +
           static_cast<double>(Binomial(space.v, space.k)) * steps / 12;
  }
  return steps * static_cast<double>(SampledGreedySamples(space) * space.perSet);
}

std::vector<Bits> GreedyStart(SearchRun& run, uint64_t& uncovered, SteadyClock::time_point until) {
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

std::vector<Bits> QuickGreedySets(const Space& space, std::size_t limit, uint64_t& uncovered,
                                  const Halt& halt) {
  return SampledGreedy(space, limit, uncovered, halt);
}

std::vector<Bits> PlainGreedySets(const Space& space, std::size_t limit, uint64_t& uncovered) {
  // The exact greedy where it takes a few seconds at most, even where the
  // search's own start would not wait for it.
  const bool exact = Binomial(space.v, space.k) <= kMaxGreedyCandidates &&
                     space.targets * space.perTarget <= kMaxPlainGreedyUpdates;
  return exact ? ExactGreedy(space, limit, uncovered, {})
               : SampledGreedy(space, limit, uncovered, {});
}

}  // namespace covering
