#include "commands/status_line.h"

#include <algorithm>

StatusLine::~StatusLine() {
  if (shown_) err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
}

bool StatusLine::Due() {
  const Clock::time_point now = Clock::now();
  if (shown_ && now - lastShown_ < std::chrono::milliseconds(250)) return false;
  lastShown_ = now;
  return true;
}

void StatusLine::Show(const std::string& text) {
  const std::string line = text + "  ";
  width_ = std::max(width_, line.size());
  err_ << '\r' << line << std::string(width_ - line.size(), ' ') << std::flush;
  shown_ = true;
}
