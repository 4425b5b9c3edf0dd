// The real terminal: shows page 0 of the video memory through ncurses and
// delivers the keys the user types, mapped to the PC's key codes.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"

class Terminal : public KeySource {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // What to show: the machine's video memory and console cursor.
  void Attach(const VideoMemory& video, const Console& console);
  // Takes the terminal over (alternate screen, raw keys); false if it cannot.
  bool Start();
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
