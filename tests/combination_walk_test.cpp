#include "wheel/combination_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/virtual_clock.h"
#include "main/walk_progress.h"
#include "platform/clock.h"
#include "platform/video_memory.h"
#include "screen/colors.h"
#include "video_text.h"
#include "wheel/binomial.h"

namespace {

using Walk = void (*)(WalkRun&, const WalkSetting&, VideoMemory&, Clock&);
using Tuple = std::vector<int>;

uint64_t Choose(int n, int r) {
  uint64_t value = 1;
  for (int t = 1; t <= r; ++t)
    value = value * static_cast<uint64_t>(n - r + t) / static_cast<uint64_t>(t);
  return value;
}

Tuple Indices(const WalkRun& run, int k) {
  return Tuple(run.comboIndex.begin() + 1, run.comboIndex.begin() + 1 + k);
}

// Everything a call leaves behind that the run or the screen shows.
struct Snapshot {
  Tuple indices;
  int carryLevel;
  int runEnd;
  uint64_t selectedCount;
  std::string row12;  // characters and attributes
  bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
  *out << "indices";
  for (int index : s.indices) *out << ' ' << index;
  *out << " carry " << s.carryLevel << " end " << s.runEnd << " selected " << s.selectedCount;
  std::string text;
  for (std::size_t n = 0; n < s.row12.size(); n += 2) text += s.row12[n];
  *out << " row 12 [" << text << "]";
}

std::string Row12(const VideoMemory& video) {
  std::string cells;
  for (int column = 1; column <= 80; ++column) {
    cells += static_cast<char>(video.CharAt(0, 12, column));
    cells += static_cast<char>(video.AttrAt(0, 12, column));
  }
  return cells;
}

// Runs a walk to its end and records every call.
std::vector<Snapshot> WalkToEnd(Walk walk, WalkRun& run, const WalkSetting& setting,
                                uint64_t interval) {
  VideoMemory video;
  VirtualClock clock;
  StartWalk(run, setting.setSize, interval, clock);
  std::vector<Snapshot> calls;
  while (run.runEnd == 0) {
    walk(run, setting, video, clock);
    calls.push_back({Indices(run, setting.setSize), run.carryLevel, run.runEnd, run.selectedCount,
                     Row12(video)});
  }
  return calls;
}

WalkSetting Setting(int k, int h) { return WalkSetting{k, h, Choose(h, k), 0.0, 1}; }

class EveryWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(EveryWalk, SelectsEveryIntervalthCombination) {
  struct Case {
    int hot, size;
    uint64_t interval;
    std::vector<Tuple> selections;
  } cases[] = {
      {8,
       6,
       5,
       {{1, 2, 3, 4, 6, 8},
        {1, 2, 3, 6, 7, 8},
        {1, 2, 5, 6, 7, 8},
        {1, 3, 5, 6, 7, 8},
        {2, 3, 4, 6, 7, 8}}},
      {10, 3, 30, {{1, 6, 10}, {2, 7, 9}, {4, 5, 10}, {8, 9, 10}}},
  };
  for (const auto& c : cases) {
    WalkRun run;
    const auto calls = WalkToEnd(GetParam(), run, Setting(c.size, c.hot), c.interval);
    ASSERT_EQ(calls.size(), c.selections.size() + 1) << c.hot;
    for (std::size_t n = 0; n < c.selections.size(); ++n) {
      EXPECT_EQ(calls[n].indices, c.selections[n]) << c.hot << " selection " << n + 1;
      EXPECT_EQ(calls[n].runEnd, 0);
      EXPECT_EQ(calls[n].selectedCount, n + 1);
    }
    EXPECT_EQ(calls.back().runEnd, 2);
    EXPECT_EQ(calls.back().selectedCount, c.selections.size());
  }
}

TEST_P(EveryWalk, ShowsTheFullIntervalAndTheCountAtASelection) {
  VideoMemory video;
  VirtualClock clock;
  for (int colorOn : {1, 0}) {
    WalkRun run;
    const WalkSetting setting{3, 10, 120, clock.Timer(), colorOn};
    StartWalk(run, 3, 30, clock);
    GetParam()(run, setting, video, clock);
    const std::string row = RowText(video, 0, 12);
    EXPECT_EQ(row.substr(14, 26), " Selection countdown  30  ");
    EXPECT_EQ(row.substr(49, 15), " 1 Selected    ");
    const uint8_t attr = colorOn == 1 ? TextAttr(15, 4) : TextAttr(7, 0);
    EXPECT_EQ(video.AttrAt(0, 12, 15), attr);
    EXPECT_EQ(video.AttrAt(0, 12, 63), attr);
  }
}

TEST_P(EveryWalk, RunAfterACompleteRunOfAnotherSetSize) {
  WalkRun run;
  WalkToEnd(GetParam(), run, Setting(7, 9), 1);
  EXPECT_EQ(run.carryLevel, 7);
  const auto calls = WalkToEnd(GetParam(), run, Setting(3, 10), 30);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].indices, (Tuple{1, 6, 10}));
  EXPECT_EQ(calls[3].indices, (Tuple{8, 9, 10}));
  EXPECT_EQ(calls[4].runEnd, 2);
}

TEST_P(EveryWalk, ProjectsFromThePaceSinceTheRunStarted) {
  VideoMemory video;
  VirtualClock clock;
  WalkRun run;
  const WalkSetting setting{6, 8, 28, clock.Timer(), 1};
  StartWalk(run, 6, 5, clock);
  EXPECT_EQ(ProjectedMinutes(run, setting.Span()), 0);  // nothing selected yet
  clock.Advance(30);
  GetParam()(run, setting, video, clock);
  EXPECT_FLOAT_EQ(run.elapsedMinutes, 0.5f);
  EXPECT_NEAR(ProjectedMinutes(run, setting.Span()), 2.3f, 1e-5);
  EXPECT_DOUBLE_EQ(run.lastSelectionTime, setting.runStartTime + 30);
}

// Readings that repeat and readings that move, mixed: every selection's times
// and projection come from its own reading and count.
TEST_P(EveryWalk, TimesFollowEveryReading) {
  VideoMemory video;
  VirtualClock clock;
  WalkRun run;
  const WalkSetting setting{3, 10, 120, clock.Timer() - 6,
                            1};  // confirmed 6 seconds before the start
  StartWalk(run, 3, 12, clock);
  const double advances[] = {0, 0, 1.5, 0, 0, 42, 0};
  double seconds = 6;
  for (std::size_t n = 0; n < std::size(advances); ++n) {
    clock.Advance(advances[n]);
    seconds += advances[n];
    GetParam()(run, setting, video, clock);
    const auto made = static_cast<double>(n + 1);
    const float elapsed = static_cast<float>(seconds / 60.0);
    EXPECT_DOUBLE_EQ(run.lastSelectionTime, setting.runStartTime + seconds) << n;
    EXPECT_FLOAT_EQ(run.elapsedMinutes, elapsed) << n;
    EXPECT_FLOAT_EQ(ProjectedMinutes(run, setting.Span()),
                    static_cast<float>((10.0 - made) * elapsed / made))
        << n;
  }
}

INSTANTIATE_TEST_SUITE_P(StepAndLeap, EveryWalk, ::testing::Values(&StepNextSet, &SelectNextSet));

// The leap against the one-step walk, call by call: indices, carry level, end,
// count and every cell of row 12, for every set size, a spread of hot sets and
// intervals, and a carry level left over from an earlier run.
TEST(Leap, MatchesTheOneStepWalk) {
  int compared = 0;
  for (int k = 1; k <= 7; ++k) {
    for (int h : {k + 1, k + 2, k + 5, 13, 17}) {
      if (h <= k) continue;
      const uint64_t count = Choose(h, k);
      for (uint64_t interval : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{7}, uint64_t{11},
                                count / 5, count / 3 + 1, count - 1, count}) {
        if (interval < 1 || interval > count) continue;
        for (int16_t stale : {int16_t{0}, int16_t{7}}) {
          WalkRun stepped;
          WalkRun leapt;
          stepped.carryLevel = leapt.carryLevel = stale;
          const WalkSetting setting = Setting(k, h);
          const auto expected = WalkToEnd(&StepNextSet, stepped, setting, interval);
          const auto actual = WalkToEnd(&SelectNextSet, leapt, setting, interval);
          ASSERT_EQ(actual.size(), expected.size()) << k << " of " << h << " every " << interval;
          for (std::size_t n = 0; n < expected.size(); ++n) {
            ASSERT_EQ(actual[n], expected[n])
                << k << " of " << h << " every " << interval << " call " << n;
          }
          EXPECT_EQ(expected.size(), count / interval + 1);
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 300);
}

// A leap continues a walk that stepping began, and the other way round.
TEST(Leap, TakesOverFromStepping) {
  const WalkSetting setting = Setting(7, 80);
  VideoMemory video;
  VirtualClock clock;
  WalkRun stepped;
  StartWalk(stepped, 7, 9973, clock);
  WalkRun mixed = stepped;
  for (int n = 0; n < 60; ++n) {
    StepNextSet(stepped, setting, video, clock);
    if (n % 2 == 0) {
      SelectNextSet(mixed, setting, video, clock);
    } else {
      StepNextSet(mixed, setting, video, clock);
    }
    ASSERT_EQ(Indices(mixed, 7), Indices(stepped, 7)) << n;
    ASSERT_EQ(mixed.carryLevel, stepped.carryLevel) << n;
  }
}

// The lexicographic rank (from 0) of the combination in comboIndex[1..k] among
// all combinations of k positions out of h, from the combinations after it.
uint64_t CombinationRank(const WalkState& run, int setSize, int hotCount) {
  uint64_t after = 0;
  for (int t = 1; t <= setSize; ++t)
    after += BinomialFromTable(hotCount - run.comboIndex[t], setSize - t + 1);
  return BinomialFromTable(hotCount, setSize) - 1 - after;
}

// C(80, 7) is beyond a signed 32-bit count: selection j stands at rank j*d - 1
// and the walk ends after the last multiple of d.
TEST(Leap, CountsExactlyBeyondThirtyOneBits) {
  const WalkSetting setting = Setting(7, 80);
  ASSERT_EQ(setting.possibleSets, 3'176'716'400ULL);
  const uint64_t interval = setting.possibleSets / 1000;
  VideoMemory video;
  VirtualClock clock;
  WalkRun run;
  StartWalk(run, 7, interval, clock);
  for (uint64_t j = 1; j <= 1000; ++j) {
    SelectNextSet(run, setting, video, clock);
    ASSERT_EQ(run.runEnd, 0);
    ASSERT_EQ(CombinationRank(run, 7, 80), j * interval - 1) << j;
  }
  EXPECT_EQ(RowText(video, 0, 12).substr(14, 31), " Selection countdown  3176716  ");
  EXPECT_EQ(RowText(video, 0, 12).substr(49, 18), " 1000 Selected    ");
  SelectNextSet(run, setting, video, clock);
  EXPECT_EQ(run.runEnd, 2);
  // 400 combinations were left after the last selection.
  EXPECT_EQ(RowText(video, 0, 12).substr(14, 31), " Selection countdown  3176316  ");
  EXPECT_EQ(Indices(run, 7), (Tuple{74, 75, 76, 77, 78, 79, 81}));
}

}  // namespace

// The whole run's combinations, leap or step, are every d-th of the order
// counted one by one: d the whole part of the possible over the wanted.
TEST(EveryDthCombination, TakesEveryDthCombinationInOrder) {
  struct Case {
    int setSize, hotCount;
    uint64_t wanted;
  } cases[] = {{6, 12, 50}, {3, 9, 84}, {4, 10, 7}, {5, 5, 3}, {2, 80, 1000}, {6, 8, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.setSize) + " of " + std::to_string(c.hotCount));
    const uint64_t possible = Binomial(c.hotCount, c.setSize);
    const uint64_t d = std::max<uint64_t>(1, possible / c.wanted);
    std::vector<std::vector<int>> expected;
    std::vector<int> at(static_cast<std::size_t>(c.setSize));
    for (int i = 0; i < c.setSize; ++i) at[static_cast<std::size_t>(i)] = i + 1;
    for (uint64_t rank = 1; expected.size() < c.wanted; ++rank) {
      if (rank % d == 0) expected.push_back(at);
      int i = c.setSize - 1;  // the next combination in order
      while (i >= 0 && at[static_cast<std::size_t>(i)] == c.hotCount - c.setSize + i + 1) --i;
      if (i < 0) break;
      ++at[static_cast<std::size_t>(i)];
      for (int j = i + 1; j < c.setSize; ++j)
        at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
    std::vector<std::vector<int>> taken;
    for (const auto& set : EveryDthCombination(c.setSize, c.hotCount, c.wanted))
      taken.emplace_back(set.begin(), set.begin() + c.setSize);
    EXPECT_EQ(taken, expected);
  }
}
