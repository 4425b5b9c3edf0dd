// One line of standard error rewritten in place while a long run goes on,
// at most four times a second, and wiped when the run ends, so that what the
// run prints afterwards starts on a clean line.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

class StatusLine {
 public:
  explicit StatusLine(std::ostream& err) : err_(err) {}
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // True when a quarter second has passed since the line was last shown
  // (and the first time); the caller then builds the text and shows it.
  bool Due();
  void Show(const std::string& text);

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  std::size_t width_ = 0;
  Clock::time_point lastShown_{};
  bool shown_ = false;
};
