#include "cover/schedule.h"

#include <algorithm>
#include <array>

#include "cover/greedy.h"
#include "cover/layout_phases.h"
#include "cover/local_search.h"
#include "cover/number_layouts.h"
#include "cover/orbit_tables.h"
#include "cover/turning_phase.h"

namespace covering {
namespace {

// The work a seeded search counts for a share of its seconds.
uint64_t WorkOf(const SearchRun& run, double share) {
  return static_cast<uint64_t>(
      std::max(0.0, std::max(0.0, run.options.seconds) * share * kWorkPerSecond));
}

// The time a share of the search's seconds from now ends, or the end.
SteadyClock::time_point ShareFromNow(const SearchRun& run, double share) {
  return std::min(run.end, run.Now() + (run.After(share) - run.start));
}

// A list must be shorter than this to be worth offering: the best full list
// so far, or anything within the sets allowed.
std::size_t FewerThanBest(const SearchRun& run) {
  return run.best.Full() ? run.best.ShownSize() : SetLimit(run.options.maxSets) + 1;
}

bool Greedy(Standing& s, SteadyClock::time_point until) {
  s.greedySize = GreedyStart(s.run, s.greedyUncovered, until).size();
  s.greedyDone = true;
  return true;
}

constexpr std::array kSchedule = {
    // A full list within a second or two where the greedy list of the
    // whole may take its time.
    Phase{"parts", 0.8, "on large problems: 200,000 M-subsets or more, M above T",
          [](const Standing& s) {
            return s.run.options.splitHotNumbers && s.problem.m > s.problem.t &&
                   s.run.space.targets >= kLeastSplitTargets;
          },
          [](Standing& s, double share) {
            SplitStart(s.run, s.problem, share, s.searchPart);
            return true;
          }},
    // The first full list: a stop waits for it.
    Phase{"greedy", 0, "when the parts have given no list: as long as the first list takes",
          [](const Standing& s) { return !s.greedyDone && !s.run.best.Full(); },
          [](Standing& s, double) { return Greedy(s, s.run.end); }},
    Phase{"plain greedy", 0.05, "after a list from parts, to show beside it",
          [](const Standing& s) { return !s.greedyDone; },
          [](Standing& s, double share) {
            // Seeded, the whole of it, the same every time: it is made to
            // take a second or two at most.
            return Greedy(s, s.run.options.seed ? s.run.end : ShareFromNow(s.run, share));
          }},
    Phase{"layouts", 0.1, "where the sets and the M-subsets are at most 4,000,000 each",
          [](const Standing& s) { return !s.run.Halted() && OrbitsFitTables(s.problem); },
          [](Standing& s, double share) {
            return SymmetricStart(s.run, s.problem, FewerThanBest(s.run), share);
          }},
    // A quarter: 4 if 4 on 20 numbers wants tens of core-seconds of long
    // walks.
    Phase{"vector layouts", 0.25, "the same, where the hot numbers make vectors",
          [](const Standing& s) {
            return !s.run.Halted() && OrbitsFitTables(s.problem) &&
                   !VectorLayouts(s.problem.numbers).empty();
          },
          [](Standing& s, double share) {
            return VectorStart(s.run, s.problem, FewerThanBest(s.run), share);
          }},
    // Only from a full list, and only where a base and its turns are fewer
    // sets.
    Phase{"turning search", 0.2,
          "from a full list of at least as many sets as hot numbers, up to 2,000,000 M-subsets",
          [](const Standing& s) {
            const SearchRun& run = s.run;
            return !run.Halted() && run.best.Full() && run.space.v >= 4 &&
                   run.best.ShownSize() >= static_cast<std::size_t>(run.space.v) &&
                   run.space.targets <= kMostTurningTargets;
          },
          [](Standing& s, double share) {
            TurningStart(s.run, s.run.best.Sets(), WorkOf(s.run, share),
                         ShareFromNow(s.run, share));
            return true;
          }},
    Phase{"local search", kTheRest, "always, from the best list so far",
          [](const Standing& s) { return !s.run.Halted(); },
          [](Standing& s, double) {
            LocalSearch(s.run, WorkOf(s.run, 1 - s.spent));
            return true;
          }},
};

}  // namespace

std::span<const Phase> SearchSchedule() { return kSchedule; }

void RunSchedule(Standing& standing) {
  for (const Phase& phase : kSchedule) {
    if (!phase.runs(standing)) continue;
    standing.run.phase.store(phase.name);
    if (phase.run(standing, phase.share) && phase.share > 0) standing.spent += phase.share;
  }
}

}  // namespace covering
