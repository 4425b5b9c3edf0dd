// zelpo at the edges of the real terminal: the numeric keypad in the mode the
// terminal description switches it to, a signal or a new size in the middle of
// a timed pause, and a terminal that cannot show a screen at all.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

// The count of the hot-set panel: a blank, the digits, a blank.
testing::AssertionResult HotSetCount(TmuxSession& s, const std::string& count) {
  return s.WaitUntil([&] { return s.Text(6, 68, 4) == " " + count + "  "; }, "a count of " + count);
}

// tmux sends the keypad's keys as a terminal does with NumLock off.
TEST(TerminalEdgesE2e, KeypadMovesWithoutNumLockAndItsSignsAndEnterWorkLikeTheMainKeys) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path()));
  s.Keys("KPEnter");  // skips the intro as Enter does
  ASSERT_TRUE(s.WaitFor(kMenuFooter));
  s.Keys("1");
  ASSERT_TRUE(s.WaitFor("How many key numbers will you use?"));
  s.Keys("KPEnter");
  ASSERT_TRUE(s.WaitFor(" Total List "));
  s.Keys("KP+", "KP6", "KP+");
  ASSERT_TRUE(HotSetCount(s, "2"));
  s.Keys("KP-", "KP2", "KP+", "KP4", "KP+", "KP8", "KP-");
  ASSERT_TRUE(HotSetCount(s, "2"));
  // 1 and 2 in, 2 out, 12 and 11 in, 1 out: the hot set 11 12.
  EXPECT_TRUE(s.WaitUntil([&] { return s.Contains("11  12"); }, "the hot set 11 12"));
}

// The first review page shows its text for two seconds before it reads a key.
testing::AssertionResult InTheFirstPagesPause(TmuxSession& s) {
  if (auto page = s.WaitFor("   Review  ", 10s); !page) return page;
  if (s.Contains("LOTTERY")) return testing::AssertionFailure() << "the pause was over";
  return testing::AssertionSuccess();
}

// "At once" is within a short slice of the pause plus the time the harness
// needs to see the screen, far less than a slice of half a second. Each
// change is made as soon as the one before was seen, just after the pause
// woke, so that a long slice shows in every one but perhaps the first; a
// busy machine may hold up one of them.
constexpr auto kAtOnce = 300ms;

// How long the action took to show on the screen, or the limit.
std::chrono::milliseconds TimeUntil(TmuxSession& s, const std::function<void()>& action,
                                    const std::function<bool()>& shown) {
  const auto start = std::chrono::steady_clock::now();
  action();
  const bool seen = s.WaitUntil(shown, "the change", 10s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  return seen ? took : 10s;
}

TEST(TerminalEdgesE2e, PauseShowsANewSizeAtOnce) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path()));
  ASSERT_TRUE(InTheFirstPagesPause(s));
  std::vector<std::chrono::milliseconds> took;
  for (int round = 0; round < 2; ++round) {
    took.push_back(TimeUntil(
        s, [&] { s.Resize(60, 20); },
        [&] { return s.Contains("Please enlarge the terminal to 80x25"); }));
    took.push_back(TimeUntil(
        s, [&] { s.Resize(80, 25); }, [&] { return s.Contains("   Review  "); }));
  }
  EXPECT_FALSE(s.Contains("LOTTERY")) << "the pause was over before the last new size";
  std::string shown;
  for (const auto& t : took) shown += std::to_string(t.count()) + " ms ";
  EXPECT_LE(std::count_if(took.begin(), took.end(), [](auto t) { return t > kAtOnce; }), 1)
      << shown;
}

TEST(TerminalEdgesE2e, PauseGivesWayToCtrlCAtOnce) {
  // A busy machine may hold up one try; a long slice holds up both.
  std::string shown;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ScratchDir dir;
    WriteBytes(dir / "zlp.dat", kSettings49);
    TmuxSession s(Zelpo(dir.Path()));
    ASSERT_TRUE(InTheFirstPagesPause(s));
    s.Resize(60, 20);
    ASSERT_TRUE(s.WaitFor("Please enlarge the terminal to 80x25"));
    const auto took = TimeUntil(
        s, [&] { s.Keys("C-c"); }, [&] { return s.Exited(); });
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 130);
    EXPECT_FALSE(s.AlternateScreen());
    if (took <= kAtOnce) return;
    shown += std::to_string(took.count()) + " ms ";
  }
  ADD_FAILURE() << "Ctrl-C ended the pause only after " << shown;
}

TEST(TerminalEdgesE2e, TerminalThatCannotPlaceItsCursorIsRefusedAndLeftAsItWas) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  const std::string modes = (dir / "modes").string();
  TmuxSession s({.command = {"sh", "-c",
                             "stty -g > '" + modes +
                                 "-before'; '" ZELPO_BINARY "'; echo STATUS=$?; stty -g > '" +
                                 modes + "-after'; sleep 30"},
                 .dir = dir.Path(),
                 .term = "dumb"});
  ASSERT_TRUE(s.WaitFor("STATUS=1"));
  EXPECT_EQ(s.Row(1).substr(0, 22), "zelpo needs a terminal");
  ASSERT_TRUE(s.WaitUntil([&] { return !ReadBytes(modes + "-after").empty(); }, "the modes after"));
  EXPECT_EQ(ReadBytes(modes + "-after"), ReadBytes(modes + "-before"));
  EXPECT_EQ(ReadBytes(dir / "zlp.dat"), kSettings49);
}

}  // namespace
