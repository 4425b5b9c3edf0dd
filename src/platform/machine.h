// The emulated PC both programs run on: video memory, console, keyboard, clock,
// printer and the working directory. One Machine is passed by reference to
// every screen.
#pragma once

#include <filesystem>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/video_memory.h"

struct Machine {
  Machine(KeySource& keys, Clock& clockSource, Printer& printerPort,
          std::filesystem::path directory = ".")
      : console(video),
        keyboard(keys, clockSource),
        clock(clockSource),
        printer(printerPort),
        workDir(std::move(directory)) {}

  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // A file of the current directory.
  std::filesystem::path File(const std::string& name) const { return workDir / name; }

  VideoMemory video;
  Console console;
  Keyboard keyboard;
  Clock& clock;
  Printer& printer;
  std::filesystem::path workDir;
};
