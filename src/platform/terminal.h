// The real terminal: shows page 0 of the video memory through ncurses and
// delivers the keys the user types, mapped to the PC's key codes.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"

// SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived. Thrown from Take, Wait and
// Refresh, so the program unwinds and gives the terminal back; the process
// should then end with status 128 + signal. A second signal before the first
// was noticed ends the process at once, with the terminal given back.
struct TerminalSignal : std::runtime_error {
  explicit TerminalSignal(int number);
  int signal;
};

class Terminal : public KeySource {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // What to show: the machine's video memory and console cursor.
  void Attach(const VideoMemory& video, const Console& console);
  // Takes the process's own terminal over (alternate screen, keys one at a
  // time); false if standard input and output are not a terminal, or one of
  // no known type, or one that cannot place its cursor.
  bool Start();
  // The same on any terminal stream, of the given type (nullptr: $TERM).
  bool Start(std::FILE* output, std::FILE* input, const char* type);
  // Gives the terminal back as it was; safe to call more than once.
  void Stop();
  // Shows what changed; unless forced, at most about 30 times a second.
  void Refresh(bool force = false);
  void Beep();

  std::string Take() override;
  std::string Wait() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
