#include "commands/status_line.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace {
// The "^C" a terminal echoes after the line when Ctrl-C stops the run.
constexpr std::size_t kEchoedKey = 2;
}  // namespace

StatusLine::~StatusLine() { Clear(); }

void StatusLine::Clear() {
  if (showing_) err_ << '\r' << std::string(width_ + kEchoedKey, ' ') << '\r' << std::flush;
  showing_ = false;
  width_ = 0;
}

bool StatusLine::OnTerminal(const std::ostream& err) {
  return err.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO) == 1;
}

bool StatusLine::Due() {
  if (!shown_) return false;
  const Clock::time_point now = Clock::now();
  if (showing_ && now - lastShown_ < std::chrono::milliseconds(250)) return false;
  lastShown_ = now;
  return true;
}

void StatusLine::Show(const std::string& text) {
  if (!shown_) return;
  const std::string line = text + "  ";
  width_ = std::max(width_, line.size());
  err_ << '\r' << line << std::string(width_ - line.size(), ' ') << std::flush;
  showing_ = true;
}
