// The combination walk of a generation run: every selectionInterval-th
// combination of setSize positions out of the hot list, in lexicographic order,
// with the countdown to the next selection at row 12.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/clock.h"
#include "platform/video_memory.h"

inline constexpr int kMaxSetSize = 7;
// The largest hot set the leap's binomial table covers (the largest pool).
inline constexpr int kMaxLeapHotCount = 80;

// A text at a fixed place of row 12 as its cells now hold it, so that the next
// text is written only where it differs (the cells hold no other writer's text
// during a run).
struct ShownText {
  std::array<char, 64> cells{};
  std::size_t length = 0;  // 0: nothing known, write it all
  uint8_t attribute = 0;
  uint64_t value = 0;  // the number in the text last written
};

// What a run walks over; fixed from its start to its end.
struct WalkSetting {
  int setSize = 0;            // k: indices in the odometer, 1..7
  int hotCount = 0;           // h: positions 1..h, more than k
  uint64_t possibleSets = 0;  // C(h, k), as the run was told it
  double runStartTime = 0;    // Timer() reading when the user confirmed the run
  int colorOn = 1;
};

// The run state, owned by the driver and carried from one call to the next.
struct WalkRun {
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
  float projectedMinutes = 0;

  // Where the run's time is measured from: a time-of-day reading and the
  // monotonic reading taken with it.
  double timerAtStart = 0;
  double monotonicAtStart = 0;
  // The reading (since the anchor) the times were last worked out from: the
  // coarse clock gives the same one to many selections in a row.
  double timesReading = std::numeric_limits<double>::quiet_NaN();

  // The countdown and the count as the leap last left them.
  ShownText shownCountdown;
  ShownText shownCount;
};

// Readies the run for its first call: indices 1, 2, ..., k - 1, k - 1 (so the
// first advance gives 1, 2, ..., k), nothing selected, runEnd 0, the clock
// anchors taken. carryLevel keeps whatever it holds.
void StartWalk(WalkRun& run, int setSize, uint64_t selectionInterval, Clock& clock);

// Goes on to the next selected combination, or sets runEnd to 2 when none is
// left. Leaps there without passing the combinations between, and leaves the
// run and row 12 exactly as StepNextSet would.
void SelectNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock);

// The same walk one combination at a time, with the countdown shown after every
// combination: the reference the leap is held to.
void StepNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock);

// The lexicographic rank (from 0) of the combination in comboIndex[1..k] among
// all combinations of k positions out of h; h at most kMaxLeapHotCount.
uint64_t CombinationRank(const WalkRun& run, int setSize, int hotCount);
