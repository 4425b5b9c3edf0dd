// Lists built from parts of the hot numbers.
#include "cover/split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cover/list_checks.h"
#include "cover/search.h"

using namespace covering;

namespace {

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

TEST(CoverSplit, ASeededSearchIsTheSameWhateverTheClockSaysBeforeTheEnd) {
  // A seeded search counts its work: the clock may only end it. Here the
  // clock leaps on while the parts are estimated and while the plain greedy
  // list is made, but never to the end; the list and the plain greedy
  // figure must be those of a clock that stands still.
  const CoverProblem p{30, 6, 3, 6};
  const double seconds = 0.3;
  const auto base = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  const auto search = [&](bool leaping) {
    auto offset = std::make_shared<std::atomic<double>>(0);
    CoverSearchOptions options;
    options.seconds = seconds;
    options.seed = 11;
    options.workers = 3;
    options.clock = [base, offset] {
      return base + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(offset->load()));
    };
    options.progress = [&, offset](const CoverProgress& progress) {
      const std::string phase = progress.phase;
      if (leaping && phase == "parts" && offset->load() == 0) offset->store(0.5 * seconds);
      if (leaping && phase == "plain greedy") offset->store(0.9 * seconds);
      return true;
    };
    return SearchCover(p, options);
  };
  const CoverResult still = search(false);
  const CoverResult leaping = search(true);
  EXPECT_EQ(still.uncovered, 0u);
  EXPECT_FALSE(leaping.cutShort);
  EXPECT_EQ(leaping.sets, still.sets);
  EXPECT_EQ(leaping.greedySize, still.greedySize);
  EXPECT_EQ(leaping.greedyUncovered, still.greedyUncovered);
  EXPECT_EQ(leaping.uncovered, still.uncovered);
}
