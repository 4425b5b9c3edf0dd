// What the end-to-end tests share: a temporary directory of their own for the
// programs' files, the bytes of a file, and zelpo started in tmux and brought
// to its main menu.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "temp_dir.h"
#include "tmux_session.h"

// A settings file with a pool of 49, a draw of 6 and colour on: zelpo goes
// from its start straight to the main menu.
inline const std::string kSettings49 = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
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

// The names in a directory, for a message when something is left behind.
inline std::string Listing(const std::filesystem::path& dir) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names += entry.path().filename().string() + " ";
  return names;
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
