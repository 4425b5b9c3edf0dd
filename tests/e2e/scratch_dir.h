// What the end-to-end tests share: a temporary directory of their own for the
// programs' files, the bytes of a file, and zelpo started in tmux and brought
// to its main menu or into a long generation.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tmux_session.h"

// A settings file with a pool of 49, a draw of 6 and colour on: zelpo goes
// from its start straight to the main menu.
inline const std::string kSettings49 = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
// The same with a draw of seven, for a generation that takes seconds.
inline const std::string kSettings49DrawOf7 = "\" 49\",\" 7\",\"\",\" 1\",\"\",\"\"\r\n";
// A freshly installed file: no pool size yet, so the program asks for it.
inline const std::string kFreshInstall = "\" 0\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
// The main menu's last line: drawn, it waits for a key.
inline const std::string kMenuFooter = " Which do you want to do? ";

using ScratchDir = TempDir;

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The names in a directory in order, each followed by a blank.
inline std::string Listing(const std::filesystem::path& dir) {
  std::vector<std::string> sorted;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    sorted.push_back(entry.path().filename().string());
  std::sort(sorted.begin(), sorted.end());
  std::string names;
  for (const auto& name : sorted) names += name + " ";
  return names;
}

// The temporary files of a new list in the directory.
inline int NewListFiles(const std::filesystem::path& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    count += entry.path().filename().string().starts_with("DRW-SIX.DAT.new-") ? 1 : 0;
  return count;
}

// zelpo in the directory, Enter typed at once so that the intro is skipped.
inline TmuxOptions Zelpo(const std::filesystem::path& dir, std::string term = "tmux-256color",
                         std::string lang = "C.UTF-8") {
  return {.command = {ZELPO_BINARY}, .dir = dir, .term = std::move(term), .lang = std::move(lang)};
}

// Enter at once, as a user who has seen the intro: it lands before the first
// screen or during the spinning numbers, and both lead to the main menu.
inline testing::AssertionResult ReachMainMenu(TmuxSession& s) {
  s.Keys("Enter");
  return s.WaitFor(kMenuFooter);
}

// The hot-set grid reached with no key numbers.
inline testing::AssertionResult ReachHotSetGrid(TmuxSession& s) {
  if (auto menu = ReachMainMenu(s); !menu) return menu;
  s.Send("1");
  if (auto keyMenu = s.WaitFor("/██████/"); !keyMenu) return keyMenu;
  s.Keys("Enter");
  return s.WaitFor(" Total List ");
}

// Four rows of ten, back and forth: 1 to 40.
inline std::vector<std::string> SnakeOfForty() {
  std::vector<std::string> keys;
  for (int row = 0; row < 4; ++row) {
    const char* step = row % 2 == 0 ? "Right" : "Left";
    for (int i = 0; i < 10; ++i) {
      keys.emplace_back("+");
      if (i < 9) keys.emplace_back(step);
    }
    if (row < 3) keys.emplace_back("Down");
  }
  return keys;
}

// From the start of zelpo with kSettings49DrawOf7 in the directory: all
// 18,643,560 sets of seven from a hot set of forty, seconds of work, under way
// with its new list beside the current one.
inline testing::AssertionResult StartLongGeneration(TmuxSession& s,
                                                    const std::filesystem::path& dir) {
  if (auto grid = ReachHotSetGrid(s); !grid) return grid;
  s.PressKeys(SnakeOfForty());
  if (auto count = s.WaitFor("18,643,560"); !count) return count;
  s.Keys("Enter");
  if (auto question = s.WaitFor("Max = 18,643,560"); !question) return question;
  s.Send("18643560");
  s.Keys("Enter");
  if (auto table = s.WaitUntil([&] { return s.Text(18, 29, 6) == "   1.0"; }, "the table"); !table)
    return table;
  s.Keys("Enter");
  if (auto run = s.WaitFor(" Please wait "); !run) return run;
  return s.WaitUntil([&] { return NewListFiles(dir) == 1; }, "the new list being written");
}
