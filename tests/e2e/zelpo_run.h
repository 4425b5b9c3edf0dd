// zelpo on the real terminal, in a temporary directory of its own that holds
// its own zlp.dat (zelpo reads and writes its files in its current directory):
//
//   ZelpoDir dir(kPoolStored);
//   TmuxSession s(dir.Zelpo());
//   ASSERT_TRUE(SkipToMainMenu(s));
//   EXPECT_EQ(dir.Read("zlp.dat"), kPoolStored);
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "tmux_session.h"

// A pool of 49 and a draw of 6 stored, colour on.
inline constexpr std::string_view kPoolStored = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
// A freshly installed file: no pool size yet, so the program asks for it.
inline constexpr std::string_view kFreshInstall = "\" 0\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
// The main menu's last line: drawn, it waits for a key.
inline constexpr std::string_view kMainMenuPrompt = " Which do you want to do? ";

class ZelpoDir {
 public:
  explicit ZelpoDir(std::string_view settings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    std::ofstream(path_ / "zlp.dat", std::ios::binary) << settings;
  }
  ~ZelpoDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ZelpoDir(const ZelpoDir&) = delete;
  ZelpoDir& operator=(const ZelpoDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // A file's bytes; empty when there is none.
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // zelpo started here; with a shell line to run first (it must not contain
  // a single quote), e.g. "echo BEFORE", whose output is the user's screen.
  TmuxOptions Zelpo(const std::string& before = "") const {
    TmuxOptions options{.dir = path_};
    if (before.empty()) {
      options.command = {ZELPO_BINARY};
    } else {
      options.command = {"sh", "-c", before + "; exec '" ZELPO_BINARY "'"};
    }
    return options;
  }

 private:
  std::filesystem::path path_;
};

// Enter at once, as a user who has seen the intro: it lands before the first
// screen or during the spinning numbers, and both lead to the main menu.
inline testing::AssertionResult SkipToMainMenu(TmuxSession& s) {
  s.Keys("Enter");
  return s.WaitFor(kMainMenuPrompt);
}
