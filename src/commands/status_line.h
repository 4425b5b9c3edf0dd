// One line of standard error rewritten in place while a long run goes on,
// at most four times a second, and wiped when the run ends, so that what the
// run prints afterwards starts on a clean line. Only a terminal shows it: in
// a file or a pipe the carriage returns would only pile up.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

class StatusLine {
 public:
  // A line that shows nothing unless `shown`.
  StatusLine(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // Whether err is the standard error of a terminal.
  static bool OnTerminal(const std::ostream& err);

  // True when a quarter second has passed since the line was last shown
  // (and the first time); the caller then builds the text and shows it.
  bool Due();
  void Show(const std::string& text);
  // Wipes the line now; the next Show starts it again.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  const bool shown_;
  std::size_t width_ = 0;
  Clock::time_point lastShown_{};
  bool showing_ = false;
};
