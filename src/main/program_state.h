// The one record of a run of zelpo, read and changed by every screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ProgramState {
  // Settings, kept in zlp.dat between runs.
  int16_t colorOn = 1;   // 1 = colour scheme, anything else = monochrome
  int16_t poolSize = 0;  // highest number, 30..80 once set; 0 or less = not set
  int16_t drawSize = 6;  // numbers drawn, 5..7: the value of drawSizeText
  std::string drawSizeText = " 6";
  std::array<std::string, 3> settingsReserved;  // fields 3, 5 and 6, written back unchanged
  // The user has been told that zlp.dat cannot be written; once a run is enough.
  bool settingsWriteReported = false;

  std::string screenName;

  // The KEY menu: four key positions (0 = blank) and how many are in use.
  std::array<int16_t, 4> KeyNumbers{};
  int16_t keySlots = 0;

  // The hot set: one flag per pool number (index 1..80), the ascending list
  // and the count.
  std::array<uint8_t, 81> HotSet{};
  std::vector<int16_t> hotList;
  int16_t hotCount = 0;

  // The hot-set panel.
  float poolAverage = 0;
  float subsetAverage = 0;
  float averageDifference = 0;
  int16_t panelShown = 0;

  // The count of possible sets and its text with commas.
  uint64_t possibleSets = 0;
  std::string maxSetsText;

  // The number of sets asked for (it may have a fraction) and the clock
  // reading when the user confirmed it.
  double setsWanted = 0;
  double runStartTime = 0;

  // The screen store: the user's screen from before the program started.
  std::vector<uint8_t> screenStore = std::vector<uint8_t>(16384);

  // Hot numbers in every generated set.
  int setSize() const { return drawSize - keySlots; }
  // Key positions holding a number.
  int realKeyCount() const {
    int count = 0;
    for (int slot = 0; slot < keySlots && slot < 4; ++slot) count += KeyNumbers[slot] != 0;
    return count;
  }
};
