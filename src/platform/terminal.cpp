// Placeholder until the ncurses terminal lands: keys from standard input only.
#include "platform/terminal.h"

#include <cstdio>

struct Terminal::State {
  const VideoMemory* video = nullptr;
  const Console* console = nullptr;
};

Terminal::Terminal() : state_(std::make_unique<State>()) {}
Terminal::~Terminal() { Stop(); }
void Terminal::Attach(const VideoMemory& video, const Console& console) {
  state_->video = &video;
  state_->console = &console;
}
bool Terminal::Start() { return true; }
void Terminal::Stop() {}
void Terminal::Refresh(bool) {}
void Terminal::Beep() {}
std::string Terminal::Take() { return {}; }
std::string Terminal::Wait() {
  int ch = std::getchar();
  if (ch == EOF) return keys::kEsc;
  return std::string(1, static_cast<char>(ch));
}
