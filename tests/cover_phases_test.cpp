// The phases of the covering search: lists built from parts of the hot
// numbers, and every phase ending on a stop or at the end of its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "cover_holes.h"
#include "wheel/cover_run.h"
#include "wheel/cover_search.h"
#include "wheel/cover_split.h"
#include "wheel/cover_starts.h"
#include "wheel/guarantee_holes.h"
#include "wheel/turning_search.h"

namespace {

using covering::CoverPart;

// Hot numbers as the bits of a word: every m-subset, by brute force.
template <typename Visit>
void ForEachSubset(int numbers, int size, Visit&& visit) {
  for (uint32_t mask = 0; mask < (1u << numbers); ++mask) {
    if (std::popcount(mask) == size) visit(mask);
  }
}

uint32_t Mask(const CoverSet& set, int first) {
  uint32_t mask = 0;
  for (int i : set) mask |= 1u << (i + first);
  return mask;
}

}  // namespace

TEST(CoverSplit, TheRuleAgreesWithEveryDrawAndTheJoinedListsKeepThePromise) {
  struct Case {
    int numbers, setSize, t, m;
  } cases[] = {{12, 4, 2, 4}, {12, 3, 2, 3}, {13, 4, 3, 5}, {11, 3, 2, 5}, {14, 5, 3, 6}};
  for (const Case& c : cases) {
    for (int na = c.setSize; na + c.setSize <= c.numbers; ++na) {
      const int nb = c.numbers - na;
      for (int a = c.t; a <= std::min(c.m, na); ++a) {
        for (int b = c.t; b <= std::min(c.m, nb); ++b) {
          SCOPED_TRACE(testing::Message()
                       << c.numbers << " numbers, " << c.t << " if " << c.m << ": " << na
                       << " in t if " << a << ", " << nb << " in t if " << b);
          const CoverPart parts[] = {{na, a}, {nb, b}};
          // The rule's reason, by enumeration: a draw with fewer than a
          // numbers in the first part and fewer than b in the second.
          bool escapes = false;
          ForEachSubset(c.numbers, c.m, [&](uint32_t draw) {
            const int inA = std::popcount(draw & ((1u << na) - 1));
            escapes = escapes || (inA < a && c.m - inA < b);
          });
          EXPECT_EQ(covering::SplitKeepsPromise(parts, c.t, c.m), !escapes);
          if (escapes) continue;
          // Any lists keeping the parts' promises: their union has no hole.
          const CoverResult first = GreedyCover({na, c.setSize, c.t, a});
          const CoverResult second = GreedyCover({nb, c.setSize, c.t, b});
          std::vector<uint32_t> sets;
          for (const CoverSet& set : first.sets) sets.push_back(Mask(set, 0));
          for (const CoverSet& set : second.sets) sets.push_back(Mask(set, na));
          uint64_t holes = 0;
          ForEachSubset(c.numbers, c.m, [&](uint32_t draw) {
            holes += std::none_of(sets.begin(), sets.end(),
                                  [&](uint32_t set) { return std::popcount(set & draw) >= c.t; });
          });
          EXPECT_EQ(holes, 0u);
        }
      }
    }
  }
  // Three parts of "2 if 2": a draw of one number in each escapes them all.
  const CoverPart three[] = {{5, 2}, {5, 2}, {5, 2}};
  EXPECT_FALSE(covering::SplitKeepsPromise(three, 2, 3));
  EXPECT_TRUE(covering::SplitKeepsPromise(three, 2, 4));
  const CoverPart belowT[] = {{10, 1}, {10, 3}};
  EXPECT_FALSE(covering::SplitKeepsPromise(belowT, 2, 3));
}

TEST(CoverSplit, TheCheapestSplitByTheEstimates) {
  // The known way to "3 if 6" on 49 numbers: 77 sets for "3 if 3" on 22 and
  // 86 for "3 if 4" on 27; every other part costs more.
  const auto known = [](CoverPart part) -> std::optional<uint64_t> {
    if (part == CoverPart{22, 3}) return 77;
    if (part == CoverPart{27, 4}) return 86;
    return 1000;
  };
  std::vector<CoverPart> parts = covering::CheapestSplit(49, 6, 3, 6, known);
  std::sort(parts.begin(), parts.end(), [](CoverPart x, CoverPart y) { return x.m < y.m; });
  EXPECT_EQ(parts, (std::vector<CoverPart>{{22, 3}, {27, 4}}));

  // Deeper: "2 if 5" as three parts "2 if 2", "2 if 2", "2 if 3" when those
  // are cheap; the parts found keep the promise and cover every number.
  const auto cheapSmall = [](CoverPart part) -> std::optional<uint64_t> {
    const auto n = static_cast<uint64_t>(part.numbers);
    return part.m <= 3 ? n * n : uint64_t{1'000'000};
  };
  parts = covering::CheapestSplit(30, 4, 2, 5, cheapSmall);
  EXPECT_GE(parts.size(), 3u);
  EXPECT_TRUE(covering::SplitKeepsPromise(parts, 2, 5));
  int numbers = 0;
  for (const CoverPart& part : parts) numbers += part.numbers;
  EXPECT_EQ(numbers, 30);

  // No estimates, no split; and "t if t" cannot be split at all.
  EXPECT_TRUE(covering::CheapestSplit(49, 6, 3, 6, [](CoverPart) {
                return std::optional<uint64_t>();
              }).empty());
  EXPECT_TRUE(covering::CheapestSplit(30, 6, 3, 3, known).empty());
}

TEST(CoverSplit, ALargeProblemGetsAJoinedListThatKeepsItsPromise) {
  // 3 if 6 on 30 numbers: 593,775 subsets, enough for the split to be tried.
  const CoverProblem p{30, 6, 3, 6};
  CoverSearchOptions options;
  options.seconds = 0.3;
  options.seed = 5;
  options.workers = 3;
  options.clock = [] { return std::chrono::steady_clock::time_point{}; };
  bool sawParts = false;
  options.progress = [&](const CoverProgress& progress) {
    sawParts = sawParts || std::string(progress.phase) == "parts";
    return true;
  };
  const CoverResult found = SearchCover(p, options);
  EXPECT_TRUE(sawParts);
  EXPECT_EQ(found.uncovered, 0u);
  EXPECT_EQ(Holes(p, found.sets), 0u);
  EXPECT_LE(found.sets.size(), found.greedySize);
}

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
  // look, and the phase must return (or the test waits for the hour).
  const CoverProblem p{30, 6, 3, 6};
  const covering::Space space(p);
  const std::vector<const char*> phases = {"parts", "layouts", "vector layouts", "turning search",
                                           "local search"};
  for (const char* phase : phases) {
    SCOPED_TRACE(phase);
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
    const std::string name = phase;
    if (name == "parts") covering::SplitStart(run, p, run.end);
    if (name == "layouts") covering::SymmetricStart(run, {20, 6, 3, 3}, 1000);
    if (name == "vector layouts") covering::VectorStart(run, {27, 6, 3, 4}, 1000);
    if (name == "turning search") covering::TurningStart(run, greedy, UINT64_MAX, run.end);
    if (name == "local search") covering::LocalSearch(run, UINT64_MAX);
    EXPECT_TRUE(run.stoppedByCaller);
    EXPECT_EQ(run.best.Uncovered(), 0u);
    std::vector<CoverSet> sets;
    for (covering::Bits set : run.best.Sets()) sets.push_back(covering::ToCoverSet(set));
    EXPECT_EQ(Holes(p, sets), 0u);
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

TEST(TurningSearch, RoundsOfTurnsLeaveAtMostOneNumberAndTheirListsTurnOntoThemselves) {
  struct Shapes {
    int v;
    std::vector<std::pair<int, int>> turnings;  // length, rounds
  };
  const Shapes shapes[] = {
      {4, {{4, 1}, {3, 1}}},
      {11, {{11, 1}, {10, 1}, {5, 2}}},
      {20, {{20, 1}, {19, 1}, {10, 2}, {5, 4}}},
      {27, {{27, 1}, {26, 1}, {13, 2}, {9, 3}}},
  };
  for (const Shapes& s : shapes) {
    std::vector<std::pair<int, int>> listed;
    for (const covering::Turning& t : covering::TurningsOf(s.v))
      listed.push_back({t.length, t.cycles});
    EXPECT_EQ(listed, s.turnings) << s.v;
  }

  // Two rounds of five and a number that stays: every list found keeps
  // 3 if 3 and holds the turn of each of its sets.
  const CoverProblem problem{11, 5, 3, 3};
  const covering::Space space(problem);
  covering::BestList board(1000);
  const covering::Halt halt;
  covering::TurningSearch search(space, covering::Turning{5, 2}, 8, 7, 1.0, board, halt);
  const std::vector<covering::Bits> list =
      search.Run([](uint64_t work) { return work >= 20'000'000; });
  ASSERT_FALSE(list.empty());
  EXPECT_LT(list.size(), 40u);
  auto turned = [](int e) { return e < 10 ? e - e % 5 + (e % 5 + 1) % 5 : e; };
  std::vector<uint32_t> masks;
  for (const covering::Bits& set : list) {
    uint32_t mask = 0;
    for (int e = 0; e < 11; ++e) mask |= set.Has(e) ? 1u << e : 0;
    masks.push_back(mask);
  }
  for (const uint32_t mask : masks) {
    uint32_t image = 0;
    for (int e = 0; e < 11; ++e) image |= (mask >> e) & 1 ? 1u << turned(e) : 0;
    EXPECT_NE(std::find(masks.begin(), masks.end(), image), masks.end()) << mask;
  }
  ForEachSubset(11, 3, [&](uint32_t triple) {
    EXPECT_TRUE(std::any_of(masks.begin(), masks.end(), [&](uint32_t set) {
      return (set & triple) == triple;
    })) << triple;
  });
}

TEST(TurningSearch, TheStepDownGoesToTheWayWhoseNextListIsShortest) {
  const std::vector<covering::Turning> ways = {{20, 1}, {19, 1}, {10, 2}, {5, 4}};
  struct Case {
    std::vector<std::size_t> shortest;
    std::size_t way;
  } cases[] = {
      {{460, 456, 480, 455}, 1},  // 437 below 456, before 440, 470 and 450
      {{480, 475, 470, 455}, 3},  // 450 in rounds of five, before 460, 456 and 460
      {{0, 0, 0, 0}, 4},          // none found
      {{20, 19, 10, 5}, 4},       // one base each: no step down
      {{0, 38, 0, 0}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(covering::StepDownWay(ways, c.shortest), c.way);
}
