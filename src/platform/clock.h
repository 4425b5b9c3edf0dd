// The time-of-day clock of the PC, pauses and the random generator.
#pragma once

#include <functional>
#include <random>
#include <string>

// "hh:mm:ss" of a time of day given in seconds since midnight.
std::string HourMinuteSecond(double secondsSinceMidnight);

class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since midnight, with a fraction (the PC's TIMER).
  virtual double Timer() = 0;
  // Seconds on a clock that never jumps back and ignores midnight.
  virtual double Monotonic() = 0;
  // The same clock read only to a few milliseconds, for readings taken so often
  // that a precise one would cost more than the work between them.
  virtual double CoarseMonotonic() { return Monotonic(); }
  // "hh:mm:ss" in 24-hour form.
  virtual std::string TimeText() = 0;
  // "mm-dd-yyyy".
  virtual std::string DateText() = 0;
  // Lets the given time pass.
  virtual void Sleep(double seconds) = 0;
  // A poll found no key: let a moment pass so that a waiting loop costs no CPU.
  virtual void Idle() = 0;

  // RANDOMIZE TIMER, then RND: a number in [0, 1).
  void SeedFromTime();
  virtual double Random();

  // Pause for the given seconds; ends on time even across midnight.
  void Pause(double seconds) { Sleep(seconds); }

 private:
  std::mt19937 generator_{0};
};

// The machine's own clock.
class SystemClock : public Clock {
 public:
  double Timer() override;
  double Monotonic() override;
  double CoarseMonotonic() override;
  std::string TimeText() override;
  std::string DateText() override;
  void Sleep(double seconds) override;
  void Idle() override;

  // Called before the clock sleeps, so the screen is shown before any pause,
  // and again every few hundredths of a second of a long pause, so that what
  // happens meanwhile (a signal, a new terminal size) is not kept waiting.
  std::function<void()> beforeSleep;
  // Called before the short sleep of an empty poll; beforeSleep when unset.
  std::function<void()> beforeIdle;

 private:
  // The last coarse reading and its seconds: the coarse clock moves only every
  // few milliseconds, and the division costs more than the reading.
  long coarseSeconds_ = -1;
  long coarseNanoseconds_ = 0;
  double coarseReading_ = 0;
};
