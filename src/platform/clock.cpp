#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

std::string HourMinuteSecond(double secondsSinceMidnight) {
  long whole = static_cast<long>(std::floor(secondsSinceMidnight));
  whole %= 86400;
  if (whole < 0) whole += 86400;
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, (whole / 60) % 60,
                whole % 60);
  return text;
}

namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

}  // namespace

void Clock::SeedFromTime() { generator_.seed(static_cast<unsigned>(Timer() * 1000.0)); }

double Clock::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator_); }

double SystemClock::Timer() {
  using namespace std::chrono;
  // The seconds and their fraction come from one reading: two readings could
  // straddle a second and put the time a whole second ahead.
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&whole, &parts);
  double fraction =
      static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000) /
      1e6;
  return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec + fraction;
}

double SystemClock::Monotonic() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::CoarseMonotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  if (now.tv_sec != coarseSeconds_ || now.tv_nsec != coarseNanoseconds_) {
    coarseSeconds_ = now.tv_sec;
    coarseNanoseconds_ = now.tv_nsec;
    coarseReading_ = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  return coarseReading_;
}

std::string SystemClock::TimeText() {
  std::tm parts = LocalNow();
  return HourMinuteSecond(parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec);
}

std::string SystemClock::DateText() {
  std::tm parts = LocalNow();
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", parts.tm_mon + 1, parts.tm_mday,
                parts.tm_year + 1900);
  return text;
}

void SystemClock::Sleep(double seconds) {
  using namespace std::chrono;
  constexpr auto kSlice = milliseconds(50);
  const auto end =
      steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
  do {
    if (beforeSleep) beforeSleep();
    const auto left = end - steady_clock::now();
    if (left <= steady_clock::duration::zero()) break;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(left, kSlice));
  } while (steady_clock::now() < end);
}

void SystemClock::Idle() {
  if (beforeIdle) {
    beforeIdle();
  } else if (beforeSleep) {
    beforeSleep();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
}
