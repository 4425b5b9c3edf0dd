// A Machine for tests: scripted keys, a virtual clock, a capture printer and a
// temporary working directory, with helpers that read the video memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/capture_printer.h"
#include "fakes/scripted_keys.h"
#include "fakes/virtual_clock.h"
#include "platform/machine.h"
#include "temp_dir.h"
#include "video_text.h"

struct TestMachine {
  explicit TestMachine(std::vector<std::string> script = {}) : keys(std::move(script)) {}

  // The keys of the text, one key a character.
  void Type(const std::string& text) { keys.Type(text); }
  void Press(std::vector<std::string> script) { keys.Add(std::move(script)); }

  // Row text of page 0 (1-based row), as the 80 code page 437 bytes.
  std::string Row(int row) const { return RowText(machine.video, 0, row); }
  // length characters of page 0 from (row, column).
  std::string Text(int row, int column, int length) const {
    return Row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }
  uint8_t Attr(int row, int column) const { return machine.video.AttrAt(0, row, column); }
  int Fg(int row, int column) const { return Attr(row, column) & 15; }
  int Bg(int row, int column) const { return (Attr(row, column) >> 4) & 7; }
  bool Blinks(int row, int column) const { return (Attr(row, column) & 128) != 0; }
  int Beeps() const { return machine.console.BeepCount(); }

  std::filesystem::path File(const std::string& name) const { return dir.Path() / name; }
  void WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(File(name), std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

  ScriptedKeys keys;
  VirtualClock clock;
  CapturePrinter printer;
  TempDir dir;
  Machine machine{keys, clock, printer, dir.Path()};
};

// The attribute a screen shows in the active scheme: the colour one when
// colorOn is 1.
inline uint8_t SchemeAttr(int colorOn, uint8_t colour, uint8_t mono) {
  return colorOn == 1 ? colour : mono;
}

// A key held back until the program waits for a key.
inline const std::string kBarrier = ScriptedKeys::kBarrier;
