#include "wheel/combination_walk.h"

#include <algorithm>
#include <cmath>

#include "wheel/binomial.h"

// Every look-up of the walk lies in the binomial table.
static_assert(kMaxSetSize <= binomial_detail::kLargestK &&
              kMaxLeapHotCount <= binomial_detail::kLargestN);

namespace {

// The count and the times of a selection.
void NoteSelection(WalkState& run, const WalkSpan& setting, double monotonicNow) {
  ++run.selectedCount;
  const double sinceAnchor = monotonicNow - run.monotonicAtStart;
  if (sinceAnchor != run.timesReading) {
    run.timesReading = sinceAnchor;
    run.lastSelectionTime = run.timerAtStart + sinceAnchor;
    if (run.lastSelectionTime >= 86400.0)
      run.lastSelectionTime = std::fmod(run.lastSelectionTime, 86400.0);
    // The run may have been confirmed before midnight and started after it.
    double beforeAnchor = run.timerAtStart - setting.runStartTime;
    if (beforeAnchor < 0) beforeAnchor += 86400.0;
    run.elapsedMinutes = static_cast<float>((beforeAnchor + sinceAnchor) / 60.0);
  }
}

// Intervals up to this long are stepped: a step costs a few instructions, an
// unranking some hundreds.
constexpr uint64_t kShortInterval = 8;

// One advance of the odometer; false when every combination has been passed.
// In line even in the leap, which steps through the end of each run of the
// last index.
[[gnu::always_inline]] inline bool AdvanceOdometer(WalkState& run, int k, int h) {
  auto& i = run.comboIndex;
  int16_t& c = run.carryLevel;
  ++i[k];
  if (i[k] == h) c = 1;
  if (i[k] <= h) return true;
  if (c == k) return false;
  const int j = k - c;
  const int v = i[j];
  for (int t = 1; t <= c; ++t) i[j + t] = static_cast<int16_t>(v + 1 + t);
  i[j] = static_cast<int16_t>(v + 1);
  if (i[j] == h - c) ++c;
  return true;
}

// The carry level stepping leaves at the combination now in comboIndex. With m
// of the last indices at their maximum it is m. Otherwise it is the level of
// the carry that began this run of the last index: the length of the
// consecutive stretch before it, counted back from index k - 1; in the first
// run no carry has happened yet and the old value stands.
void SetCarryLevel(WalkState& run, int k, int h) {
  const auto& i = run.comboIndex;
  int atMaximum = 0;
  while (atMaximum < k && i[k - atMaximum] == h - atMaximum) ++atMaximum;
  if (atMaximum > 0) {
    run.carryLevel = static_cast<int16_t>(atMaximum);
    return;
  }
  if (k == 1) return;
  int start = k - 1;
  while (start > 1 && i[start] == i[start - 1] + 1) --start;
  if (start == 1 && i[1] == 1) return;
  run.carryLevel = static_cast<int16_t>(k - start);
}

// Every combination passed: the indices as the last failed advance leaves them.
void EndWalk(WalkState& run, int k, int h) {
  for (int t = 1; t < k; ++t) run.comboIndex[t] = static_cast<int16_t>(h - k + t);
  run.comboIndex[k] = static_cast<int16_t>(h + 1);
  run.carryLevel = static_cast<int16_t>(k);
  run.runEnd = 2;
}

// The leap over a long interval. Kept out of line: the registers it needs
// would otherwise be saved and restored at every short leap too.
[[gnu::noinline]] WalkStep UnrankToNextSelection(WalkState& run, const WalkSpan& setting,
                                                 double monotonicNow) {
  const int k = setting.setSize;
  const int h = setting.hotCount;
  const uint64_t d = run.selectionInterval;
  auto& i = run.comboIndex;
  // The combinations left after the current one within the last L indices are
  // the sum of C(h - i_t, k - t + 1) over those indices (the combinatorial
  // number system read from the end). Find the shortest stretch that holds
  // the d-th next one.
  const bool started = k == 1 ? i[1] >= 1 : i[k] > i[k - 1];
  int length = k;
  uint64_t left = BinomialFromTable(h, k);
  if (started) {
    left = 0;
    for (length = 1; length <= k; ++length) {
      const int t = k - length + 1;
      left += BinomialFromTable(h - i[t], length);
      if (left >= d) break;
    }
  }
  if (length > k || left < d) {
    // The combinations after the last selection were passed with the countdown
    // running on; the full interval shown at that selection stays blanked
    // behind it (an interval is never more than the count, so a run selects at
    // least once before it ends).
    WalkStep step;
    if (left > 0) step = {true, false, d - left, run.selectedCount, d};
    EndWalk(run, k, h);
    return step;
  }

  uint64_t after = left - d;  // combinations after the target within the stretch
  if (length == 1) {
    // Along the last index nothing carries: the level turns 1 only when it
    // reaches h (the one before it is then still below its maximum).
    i[k] = static_cast<int16_t>(h - static_cast<int>(after));
    if (i[k] == h) run.carryLevel = 1;
  } else {
    // Unrank the stretch: each index takes the largest complement a whose
    // C(a, r) still fits in what is left. The first one only moves forward.
    const int first = k - length + 1;
    int bound = first == 1 ? h : h - i[first - 1];  // complements stay below this
    int a = started ? h - i[first] - 1 : h - 1;
    for (int t = first; t <= k; ++t) {
      const int r = k - t + 1;
      if (t > first) a = bound - 1;
      if (r == 1) {
        a = static_cast<int>(after);
      } else {
        while (BinomialFromTable(a, r) > after) --a;
        after -= BinomialFromTable(a, r);
      }
      i[t] = static_cast<int16_t>(h - a);
      bound = a;
    }
    SetCarryLevel(run, k, h);
  }
  NoteSelection(run, setting, monotonicNow);
  return {true, true, d, run.selectedCount, 0};
}

}  // namespace

void StartWalk(WalkState& run, int setSize, uint64_t selectionInterval, double timerNow,
               double monotonicNow) {
  run.comboIndex = {};
  for (int t = 1; t < setSize; ++t) run.comboIndex[t] = static_cast<int16_t>(t);
  run.comboIndex[setSize] = static_cast<int16_t>(setSize - 1);
  run.runEnd = 0;
  run.selectionInterval = selectionInterval;
  run.selectedCount = 0;
  run.lastSelectionTime = 0;
  run.elapsedMinutes = 0;
  run.timerAtStart = timerNow;
  run.monotonicAtStart = monotonicNow;
  run.timesReading = std::numeric_limits<double>::quiet_NaN();
}

float ProjectedMinutes(const WalkState& run, const WalkSpan& span) {
  if (run.selectedCount == 0) return 0;
  const double selectable =
      static_cast<double>(span.possibleSets) / static_cast<double>(run.selectionInterval);
  const double made = static_cast<double>(run.selectedCount);
  return static_cast<float>((selectable - made) * run.elapsedMinutes / made);
}

WalkStep StepToNextSelection(WalkState& run, const WalkSpan& setting, double monotonicNow) {
  WalkStep step;
  uint64_t counter = 0;
  for (;;) {
    if (!AdvanceOdometer(run, setting.setSize, setting.hotCount)) {
      run.runEnd = 2;
      if (step.passed) step.widestCountdown = run.selectionInterval - 1;
      return step;
    }
    step.passed = true;
    ++counter;
    step.selectedCount = run.selectedCount;
    if (counter == run.selectionInterval) {
      NoteSelection(run, setting, monotonicNow);
      step.selected = true;
      step.countdown = run.selectionInterval;
      step.selectedCount = run.selectedCount;
      return step;
    }
    step.countdown = run.selectionInterval - counter;
  }
}

WalkStep LeapToNextSelection(WalkState& run, const WalkSpan& setting, double monotonicNow) {
  if (!LeapCovers(setting)) return StepToNextSelection(run, setting, monotonicNow);
  return LeapWithinTable(run, setting, monotonicNow);
}

WalkStep LeapWithinTable(WalkState& run, const WalkSpan& setting, double monotonicNow) {
  const int k = setting.setSize;
  const int h = setting.hotCount;
  const uint64_t d = run.selectionInterval;
  auto& i = run.comboIndex;
  if (i[k] > h) {  // already past the end: one more failed advance
    ++i[k];
    run.runEnd = 2;
    return {};
  }
  // Most leaps move the last index alone, and a short interval is passed
  // quicker one step at a time than unranked. Along the last index nothing
  // carries: the level turns 1 only when the index reaches h.
  const uint64_t along = std::min<uint64_t>(d, static_cast<uint64_t>(h - i[k]));
  if (along == d || d <= kShortInterval) {
    i[k] = static_cast<int16_t>(i[k] + static_cast<int>(along));
    if (along > 0 && i[k] == h) run.carryLevel = 1;
    uint64_t passed = along;
    while (passed < d && AdvanceOdometer(run, k, h)) ++passed;
    if (passed == d) {
      NoteSelection(run, setting, monotonicNow);
      return {true, true, d, run.selectedCount, 0};
    }
    // Run out on the way: ended as the leap below ends a walk.
    WalkStep step;
    if (passed > 0) step = {true, false, d - passed, run.selectedCount, d};
    EndWalk(run, k, h);
    return step;
  }
  return UnrankToNextSelection(run, setting, monotonicNow);
}

std::vector<std::array<int16_t, kMaxSetSize>> EveryDthCombination(int setSize, int hotCount,
                                                                  uint64_t wanted) {
  std::vector<std::array<int16_t, kMaxSetSize>> taken;
  if (setSize < 1 || setSize > kMaxSetSize || hotCount < setSize || wanted == 0) return taken;
  // The walk needs more positions than a set; as many give the one set.
  if (hotCount == setSize) {
    std::array<int16_t, kMaxSetSize> all{};
    for (int i = 0; i < setSize; ++i)
      all[static_cast<std::size_t>(i)] = static_cast<int16_t>(i + 1);
    taken.push_back(all);
    return taken;
  }
  const uint64_t possible = Binomial(hotCount, setSize);
  const WalkSpan span{setSize, hotCount, possible, 0};
  WalkState run;
  StartWalk(run, setSize, std::max<uint64_t>(1, possible / std::max<uint64_t>(1, wanted)), 0, 0);
  while (taken.size() < wanted) {
    const WalkStep step =
        LeapCovers(span) ? LeapToNextSelection(run, span, 0) : StepToNextSelection(run, span, 0);
    if (run.runEnd != 0) break;
    if (!step.selected) continue;
    std::array<int16_t, kMaxSetSize> set{};
    for (int i = 0; i < setSize; ++i) set[static_cast<std::size_t>(i)] = run.comboIndex[i + 1];
    taken.push_back(set);
  }
  return taken;
}
