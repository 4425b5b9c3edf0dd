// zelpo on the real terminal, in a temporary directory of its own that holds
// its own zlp.dat (zelpo reads and writes its files in its current directory):
//
//   ZelpoDir dir(kSettings49);
//   TmuxSession s(dir.Zelpo());
//   ASSERT_TRUE(ReachMainMenu(s));
//   EXPECT_EQ(dir.Read("zlp.dat"), kSettings49);
#pragma once

#include <string>
#include <string_view>

#include "scratch_dir.h"

class ZelpoDir : public ScratchDir {
 public:
  explicit ZelpoDir(std::string_view settings) {
    WriteBytes(*this / "zlp.dat", std::string(settings));
  }

  // A file's bytes; empty when there is none.
  std::string Read(const std::string& name) const { return ReadBytes(*this / name); }

  // zelpo started here; with a shell line to run first (it must not contain
  // a single quote), e.g. "echo BEFORE", whose output is the user's screen.
  TmuxOptions Zelpo(const std::string& before = "") const {
    TmuxOptions options{.dir = Path()};
    if (before.empty()) {
      options.command = {ZELPO_BINARY};
    } else {
      options.command = {"sh", "-c", before + "; exec '" ZELPO_BINARY "'"};
    }
    return options;
  }
};
