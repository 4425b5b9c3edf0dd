// Every phase of the covering search ending on a stop or at the end of its
// time.
#include "cover/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cover/greedy.h"
#include "cover/layout_phases.h"
#include "cover/list_checks.h"
#include "cover/local_search.h"
#include "cover/run.h"
#include "cover/search.h"
#include "cover/space.h"
#include "cover/split.h"
#include "cover/turning_phase.h"

using namespace covering;

namespace {

// The share the schedule gives the phase of that name.
double ShareOf(const std::string& name) {
  for (const Phase& phase : SearchSchedule()) {
    if (phase.name == name) return phase.share;
  }
  ADD_FAILURE() << "no phase " << name;
  return 0;
}

}  // namespace

// A clock that stands still until it has been read `reads` times, then
// jumps an hour on: the search must see the end at once in every phase.
class JumpingClock {
 public:
  explicit JumpingClock(uint64_t reads) : jumpAfter_(reads) {}
  std::chrono::steady_clock::time_point operator()() {
    const auto base = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    return reads_.fetch_add(1) < jumpAfter_ ? base : base + std::chrono::hours(1);
  }

 private:
  std::atomic<uint64_t> reads_{0};
  uint64_t jumpAfter_;
};

TEST(CoverSearch, TheTimeBoxHoldsInEveryPhaseAndTheTimeLeftIsTrue) {
  // An hour to search, but the clock jumps past the end after so many reads:
  // early in the greedy list, in the parts, in the layouts and the local
  // search. Each run ends (a phase that did not look would keep the test
  // waiting) and its list is what it says.
  const CoverProblem problems[] = {{30, 6, 3, 6}, {20, 6, 3, 3}};
  for (const CoverProblem& p : problems) {
    for (uint64_t reads : {1, 30, 300, 3'000, 30'000}) {
      SCOPED_TRACE(testing::Message() << p.numbers << " numbers, jump after " << reads);
      auto clock = std::make_shared<JumpingClock>(reads);
      CoverSearchOptions options;
      options.seconds = 3600;
      options.workers = 3;
      options.clock = [clock] { return (*clock)(); };
      options.progress = [](const CoverProgress& progress) {
        // Before the jump the whole hour is left, after it nothing.
        EXPECT_TRUE(progress.secondsLeft == 3600 || progress.secondsLeft == 0)
            << progress.secondsLeft;
        return true;
      };
      const CoverResult found = SearchCover(p, options);
      EXPECT_FALSE(found.stopped);
      EXPECT_EQ(found.uncovered, Holes(p, found.sets));
    }
  }
}

TEST(CoverSearch, AStopInEveryPhaseEndsItWithTheBestFullListSoFar) {
  // Each phase on its own, given an hour: the caller says stop at its second
  // look, and the phase must return (or the test waits for the hour). Each
  // runs on the problem it is given, so that the lists it offers the board
  // are lists of that problem.
  const CoverProblem p{30, 6, 3, 6};
  const struct Phase {
    const char* name;
    CoverProblem problem;
  } phases[] = {{"parts", p},
                {"layouts", {20, 6, 3, 3}},
                {"vector layouts", {27, 6, 3, 4}},
                {"turning search", p},
                {"local search", p}};
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    const CoverProblem& q = phase.problem;
    const covering::Space space(q);
    CoverSearchOptions options;
    options.seconds = 3600;
    options.workers = 3;
    int looks = 0;
    bool greedyDone = false;
    options.progress = [&](const CoverProgress& progress) {
      if (!greedyDone) return true;
      EXPECT_GT(progress.bestSize, 0u);
      return ++looks < 2;
    };
    covering::SearchRun run(space, options, 3);
    uint64_t greedyUncovered = 0;
    const std::vector<covering::Bits> greedy = covering::GreedyStart(run, greedyUncovered, run.end);
    ASSERT_EQ(greedyUncovered, 0u);
    greedyDone = true;
    const std::string name = phase.name;
    if (name == "parts") covering::SplitStart(run, q, 1, SearchCover);
    if (name == "layouts") covering::SymmetricStart(run, q, 1000, ShareOf(name));
    if (name == "vector layouts") covering::VectorStart(run, q, 1000, ShareOf(name));
    if (name == "turning search") covering::TurningStart(run, greedy, UINT64_MAX, run.end);
    if (name == "local search") covering::LocalSearch(run, UINT64_MAX);
    EXPECT_TRUE(run.stoppedByCaller);
    EXPECT_EQ(run.best.Uncovered(), 0u);
    std::vector<CoverSet> sets;
    for (covering::Bits set : run.best.Sets()) sets.push_back(covering::ToCoverSet(set));
    EXPECT_EQ(Holes(q, sets), 0u);
  }
}

// A stop while the very first list of a large problem is being built ends
// the search at once: counted on a clock that moves a millisecond a
// reading, it ends within a few readings after the stop, where the first
// list of 3 if 6 on 30 numbers takes thousands. (A small problem's comes in
// milliseconds, and a stop waits for it: see make's own tests.)
TEST(CoverSearch, AStopBeforeTheFirstListOfALargeProblemEndsItAtOnce) {
  const CoverProblem p{30, 6, 3, 6};
  auto reads = std::make_shared<std::atomic<int64_t>>(0);
  const auto at = [](int64_t read) {
    return std::chrono::steady_clock::time_point{} + std::chrono::hours(1) +
           std::chrono::milliseconds(read);
  };
  CoverSearchOptions options;
  options.seconds = 3600;
  options.workers = 3;
  options.clock = [reads, at] { return at(reads->fetch_add(1)); };
  int64_t stoppedAt = -1;
  options.progress = [&](const CoverProgress&) {
    if (stoppedAt < 0) stoppedAt = reads->load();
    return false;
  };
  const CoverResult found = SearchCover(p, options);
  EXPECT_TRUE(found.stopped);
  EXPECT_EQ(found.uncovered, Holes(p, found.sets));
  ASSERT_GE(stoppedAt, 0);
  EXPECT_LT(reads->load() - stoppedAt, 500) << "clock readings after the stop";
}

// A busy machine that has overrun the search's seconds before the greedy
// list is done still gets a full list, within the run's allowance; past the
// allowance the greedy list too is cut short.
TEST(CoverSearch, TheFirstFullListIsGivenWhereTheSecondsRanOutWhileItWasMade) {
  const CoverProblem p{20, 6, 3, 3};
  struct Case {
    double overrun;  // seconds past the start after the first reading
    bool full;
  } cases[] = {{0.051, true}, {0.05 * 1.1 + 0.45, true}, {0.05 * 1.1 + 0.6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrun);
    auto reads = std::make_shared<std::atomic<uint64_t>>(0);
    CoverSearchOptions options;
    options.seconds = 0.05;
    options.workers = 3;
    options.clock = [reads, overrun = c.overrun] {
      const auto base = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
      if (reads->fetch_add(1) == 0) return base;
      return base + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(overrun));
    };
    const CoverResult found = SearchCover(p, options);
    EXPECT_EQ(found.uncovered, Holes(p, found.sets));
    EXPECT_EQ(found.uncovered == 0 && !found.sets.empty(), c.full);
  }
}

TEST(CoverSchedule, EachPhaseIsNamedWhileItRunsAndOnlyThoseThatRanCountTheirShares) {
  // 3 if 3 on 20 numbers runs every phase but the parts; on 45 it has too
  // many sets for the layouts' tables; 3 if 6 on 30 has parts, and in 0.3 s
  // pays the tables of no layout.
  struct Case {
    CoverProblem problem;
    double seconds;
    std::vector<std::string> phases;
  } cases[] = {
      {{20, 6, 3, 3},
       0.05,
       {"greedy", "layouts", "vector layouts", "turning search", "local search"}},
      {{45, 6, 3, 3}, 0.05, {"greedy", "turning search", "local search"}},
      {{30, 6, 3, 6}, 0.3, {"parts", "plain greedy", "turning search", "local search"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem.numbers);
    CoverSearchOptions options;
    options.seconds = c.seconds;
    options.seed = 3;
    options.workers = 3;
    options.clock = [] { return std::chrono::steady_clock::time_point{}; };
    std::vector<std::string> seen;
    options.progress = [&](const CoverProgress& progress) {
      if (seen.empty() || seen.back() != progress.phase) seen.push_back(progress.phase);
      return true;
    };
    const Space space(c.problem);
    SearchRun run(space, options, 3);
    const PartSearch searchPart = SearchCover;
    Standing standing{run, c.problem, searchPart};
    RunSchedule(standing);
    EXPECT_EQ(seen, c.phases);
    double shares = 0;
    for (const Phase& phase : SearchSchedule()) {
      if (std::find(seen.begin(), seen.end(), phase.name) != seen.end() && phase.share > 0)
        shares += phase.share;
    }
    EXPECT_DOUBLE_EQ(standing.spent, shares);
    EXPECT_TRUE(standing.greedyDone);
  }
}

TEST(CoverSchedule, TheReadmeTableIsTheSchedule) {
  std::ifstream readme(README_FILE);
  ASSERT_TRUE(readme) << README_FILE;
  std::vector<std::string> rows;
  bool inTable = false;
  for (std::string line; std::getline(readme, line);) {
    if (line == "| phase | share of the seconds | when it runs |") {
      inTable = true;
    } else if (inTable && line.rfind("| ", 0) == 0) {
      rows.push_back(line);
    } else if (inTable && line.rfind("|---", 0) != 0) {
      break;
    }
  }
  std::vector<std::string> schedule;
  for (const Phase& phase : SearchSchedule()) {
    char share[32];
    if (phase.share == kTheRest) {
      std::snprintf(share, sizeof share, "the rest");
    } else if (phase.share == 0) {
      std::snprintf(share, sizeof share, "-");
    } else {
      std::snprintf(share, sizeof share, "%g%%", phase.share * 100);
    }
    schedule.push_back(std::string("| ") + phase.name + " | " + share + " | " + phase.when + " |");
  }
  EXPECT_EQ(rows, schedule);
}
