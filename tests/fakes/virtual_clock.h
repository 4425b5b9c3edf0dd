// A clock for tests.
#pragma once

#include <string>

#include "platform/clock.h"

// A clock for tests: time passes only through pauses and empty polls.
class VirtualClock : public Clock {
 public:
  // Starts at the given time of day (seconds since midnight) on 12-22-2026.
  explicit VirtualClock(double startOfDay = 9 * 3600.0 + 30 * 60.0) : start_(startOfDay) {}

  double Timer() override;
  double Monotonic() override { return elapsed_; }
  std::string TimeText() override;
  std::string DateText() override { return date_; }
  void Sleep(double seconds) override { elapsed_ += seconds > 0 ? seconds : 0; }
  void Idle() override { elapsed_ += idleStep; }
  double Random() override { return randomValue; }

  void Advance(double seconds) { elapsed_ += seconds; }
  void SetTimeOfDay(double secondsSinceMidnight) {
    start_ = secondsSinceMidnight;
    elapsed_ = 0;
  }
  void SetDate(std::string date) { date_ = std::move(date); }

  double idleStep = 0.001;   // how much time one empty poll lets pass
  double randomValue = 0.0;  // what RND gives

 private:
  double start_;
  double elapsed_ = 0;
  std::string date_ = "12-22-2026";
};
