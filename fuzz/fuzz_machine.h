// The Machine of a fuzz run: scripted keys, a virtual clock, a capture printer
// and a folder made once per process, in memory (/dev/shm) where the machine
// has it, so that a run costs no directory of its own and no disk.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "fakes/capture_printer.h"
#include "fakes/scripted_keys.h"
#include "fakes/virtual_clock.h"
#include "platform/machine.h"
#include "temp_dir.h"
#include "video_text.h"

inline const std::filesystem::path& FuzzFolder() {
  static const TempDir folder([] {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error)
               ? std::filesystem::path("/dev/shm")
               : std::filesystem::temp_directory_path();
  }());
  return folder.Path();
}

struct FuzzMachine {
  explicit FuzzMachine(std::vector<std::string> script = {}) : keys(std::move(script)) {}

  std::string Text(int row, int column, int length) const {
    return RowText(machine.video, 0, row)
        .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }
  // Puts the file in the folder, in place of the one an earlier run left.
  void WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(FuzzFolder() / name, std::ios::binary | std::ios::trunc) << content;
  }

  ScriptedKeys keys;
  VirtualClock clock;
  CapturePrinter printer;
  Machine machine{keys, clock, printer, FuzzFolder()};
};

// A key held back until the program waits for a key.
inline const std::string kBarrier = ScriptedKeys::kBarrier;
