// The combination walk of a generation run as the run screen shows it: the
// countdown to the next selection and the count of sets selected, on row 12.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/clock.h"
#include "platform/video_memory.h"
#include "wheel/combination_walk.h"

// A text at a fixed place of row 12 as its cells now hold it, so that the next
// text is written only where it differs (the cells hold no other writer's text
// during a run).
struct ShownText {
  std::array<char, 64> cells{};
  std::size_t length = 0;  // 0: nothing known, write it all
  uint8_t attribute = 0;
  uint64_t value = 0;         // the number in the text last written
  std::size_t digitsEnd = 0;  // one past the number's last digit; 0: not yet found
};

// What a run walks over (WalkSpan), and the scheme its progress is shown in.
struct WalkSetting {
  int setSize = 0;
  int hotCount = 0;
  uint64_t possibleSets = 0;
  double runStartTime = 0;
  int colorOn = 1;

  WalkSpan Span() const { return {setSize, hotCount, possibleSets, runStartTime}; }
};

// The walk's state and what row 12 holds of it.
struct WalkRun : WalkState {
  // The countdown and the count as the leap last left them.
  ShownText shownCountdown;
  ShownText shownCount;
};

// StartWalk of the walk on the machine's clock; nothing is known of row 12.
void StartWalk(WalkRun& run, int setSize, uint64_t selectionInterval, Clock& clock);

// LeapToNextSelection, then row 12 written exactly as StepNextSet would leave it.
void SelectNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock);
// The same at a reading of the clock's CoarseMonotonic the caller has just
// taken, so that a run reads the clock once a selection.
void SelectNextSetAt(WalkRun& run, const WalkSetting& setting, VideoMemory& video,
                     double monotonicNow);

// StepToNextSelection, with row 12 as if the countdown had been shown after
// every combination: the reference the leap is held to.
void StepNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock);
