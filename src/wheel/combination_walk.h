// The combination walk of a generation run: every selectionInterval-th
// combination of setSize positions out of the hot list, in lexicographic order.
// Each call says what it did, so that whoever shows the run can draw it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

inline constexpr int kMaxSetSize = 7;
// The largest hot set the leap's binomial table covers (the largest pool).
inline constexpr int kMaxLeapHotCount = 80;

// What a run walks over; fixed from its start to its end.
struct WalkSpan {
  int setSize = 0;            // k: indices in the odometer, 1..7
  int hotCount = 0;           // h: positions 1..h, more than k
  uint64_t possibleSets = 0;  // C(h, k), as the run was told it
  double runStartTime = 0;    // Timer() reading when the user confirmed the run
};

// The run state, owned by the driver and carried from one call to the next.
struct WalkState {
  // Positions in the hot list, [1..k] in use (index 0 stays unused so that
  // index j has its maximum at h - k + j).
  std::array<int16_t, kMaxSetSize + 1> comboIndex{};
  // How many of the last indices stand at their maximum; stale between carries
  // and from an earlier run until the last index first reaches h.
  int16_t carryLevel = 0;
  int16_t runEnd = 0;  // 0 running, 2 every combination passed, 3 abandoned
  uint64_t selectionInterval = 1;
  uint64_t selectedCount = 0;
  double lastSelectionTime = 0;
  float elapsedMinutes = 0;

  // Where the run's time is measured from: a time-of-day reading and the
  // monotonic reading taken with it.
  double timerAtStart = 0;
  double monotonicAtStart = 0;
  // The reading (since the anchor) the times were last worked out from: the
  // coarse clock gives the same one to many selections in a row.
  double timesReading = std::numeric_limits<double>::quiet_NaN();
};

// What one call did, for the progress line. When combinations were passed the
// countdown stands at `countdown` with `selected` sets made so far; a run that
// ran out of combinations part way through an interval leaves the countdown
// of the interval's start behind it, `widestCountdown`, to be covered.
struct WalkStep {
  bool passed = false;  // false: not one combination was passed
  bool selected = false;
  uint64_t countdown = 0;
  uint64_t selectedCount = 0;
  uint64_t widestCountdown = 0;  // 0 on a selection
};

// The times of a run come from two clock readings: the time of day (seconds
// since midnight) and a clock that never jumps back, read coarsely, since it
// is read at every call.

// Readies the run for its first call: indices 1, 2, ..., k - 1, k - 1 (so the
// first advance gives 1, 2, ..., k), nothing selected, runEnd 0, the clock
// anchors taken from the two readings. carryLevel keeps whatever it holds.
void StartWalk(WalkState& run, int setSize, uint64_t selectionInterval, double timerNow,
               double monotonicNow);

// The minutes the rest of the run is projected to take, from the pace of the
// selections so far: worked out when asked for, since a run shows it only once
// it has taken a minute. 0 before the first selection.
float ProjectedMinutes(const WalkState& run, const WalkSpan& span);

// True when the leap's table covers the span; outside it the leap steps.
inline bool LeapCovers(const WalkSpan& span) {
  return span.setSize >= 1 && span.setSize <= kMaxSetSize && span.hotCount > span.setSize &&
         span.hotCount <= kMaxLeapHotCount;
}

// Goes on to the next selected combination, or sets runEnd to 2 when none is
// left. Leaps there without passing the combinations between, and leaves the
// run exactly as StepToNextSelection would.
WalkStep LeapToNextSelection(WalkState& run, const WalkSpan& span, double monotonicNow);
// The leap alone, for a caller that has already found LeapCovers true of the
// span.
WalkStep LeapWithinTable(WalkState& run, const WalkSpan& span, double monotonicNow);

// The same walk one combination at a time: the reference the leap is held to.
// The countdown of a step that ran out stands over the widest one it passed.
WalkStep StepToNextSelection(WalkState& run, const WalkSpan& span, double monotonicNow);

// The combinations a whole generation run takes, as it takes them: every
// (possible / wanted)-th of setSize positions (1-based) out of hotCount, at
// most `wanted` of them; the walk itself, without its times.
std::vector<std::array<int16_t, kMaxSetSize>> EveryDthCombination(int setSize, int hotCount,
                                                                  uint64_t wanted);
