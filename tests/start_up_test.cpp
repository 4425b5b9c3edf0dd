#include <gtest/gtest.h>

#include "files/settings_file.h"
#include "main/screens.h"
#include "test_machine.h"

namespace {
const std::string kFresh = "\" 0\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
const std::string kSettings49 = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";

struct ZelpoRun {
  explicit ZelpoRun(const std::string& settings, std::vector<std::string> script)
      : t(std::move(script)) {
    t.WriteFile("zlp.dat", settings);
  }
  // The exit status, or nothing when the keys ran out while the program waited.
  std::optional<int> Go() {
    try {
      return RunZelpo(state, t.machine);
    } catch (const KeysExhausted&) {
      return std::nullopt;
    }
  }
  TestMachine t;
  ProgramState state;
};
}  // namespace

TEST(StartUp, NoPoolSizeAsksBeforeTheFirstMenu) {
  for (const std::string& settings :
       {kFresh, std::string("\"0\",\"6\",\"\",\" 1\",\"\",\"\"\r\n")}) {
    ZelpoRun run(settings, {keys::kEnter, kBarrier});
    EXPECT_FALSE(run.Go().has_value());
    EXPECT_EQ(run.t.Text(9, 12, 53), "What is the highest number which can be drawn in this");
  }
  ZelpoRun run(kFresh, {keys::kEnter, kBarrier, "4", "9", "Y"});
  EXPECT_FALSE(run.Go().has_value());
  EXPECT_EQ(run.t.Text(7, 13, 18), " Total Pool = 49  ");
  EXPECT_EQ(ParseSettingsFields(run.t.ReadFile("zlp.dat"))[0], " 49");
}

TEST(StartUp, EscAtTheFirstQuestionShowsAPoolOfZero) {
  ZelpoRun run(kFresh, {keys::kEnter, kBarrier, keys::kEsc});
  EXPECT_FALSE(run.Go().has_value());
  EXPECT_EQ(run.t.Text(7, 13, 17), " Total Pool = 0  ");
  EXPECT_EQ(run.t.ReadFile("zlp.dat"), kFresh);
}

TEST(StartUp, TheFirstKeyTypedAheadIsTakenThere) {
  // Enter skips the intro; any other key is dropped and the intro runs (Esc on
  // its first review page leaves it). Neither key reaches the question.
  const std::vector<std::vector<std::string>> scripts = {
      {keys::kEnter, "4", "9", "Y"}, {"x", kBarrier, keys::kEsc, "4", "9", "Y"}};
  for (const auto& script : scripts) {
    ZelpoRun run(kFresh, script);
    EXPECT_FALSE(run.Go().has_value());
    EXPECT_EQ(run.state.poolSize, 49);
    EXPECT_EQ(run.t.Beeps(), 0);
  }
}

TEST(StartUp, WithAPoolSizeTheMenuComesFirst) {
  ZelpoRun run(kSettings49, {keys::kEnter, kBarrier});
  EXPECT_FALSE(run.Go().has_value());
  EXPECT_EQ(run.t.Text(9, 15, 31), " 1  Create a new list   <Enter>");
}

TEST(StartUp, WithoutZlpDatTheRunEndsAndCreatesNothing) {
  TestMachine t({keys::kEnter, kBarrier, "5"});
  ProgramState state;
  EXPECT_EQ(RunZelpo(state, t.machine), 1);
  EXPECT_TRUE(std::filesystem::is_empty(t.dir.Path()));
}

TEST(QuitProgram, BringsBackTheUsersScreenWithTheCursorOnTheLastRow) {
  ZelpoRun run(kSettings49, {keys::kEnter, kBarrier, "5"});
  VideoMemory& video = run.t.machine.video;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      video.PutCell(0, row, column, static_cast<uint8_t>('a' + (row + column) % 26),
                    static_cast<uint8_t>(row * 3 + column));
    }
  }
  const std::vector<uint8_t> users(video.Data(), video.Data() + 4000);
  EXPECT_EQ(run.Go(), 0);
  EXPECT_EQ(std::vector<uint8_t>(video.Data(), video.Data() + 4000), users);
  EXPECT_EQ(run.t.machine.console.Row(), 25);
  EXPECT_EQ(run.t.machine.console.Column(), 1);
  EXPECT_EQ(run.state.screenName, "    Quit    ");
}

TEST(QuitProgram, ShowsTheBannerBeforeTheRestore) {
  // A store that cannot hold the screen: each step says so and waits for a key,
  // and the banner stays on the screen at quit.
  ZelpoRun run(kSettings49, {kBarrier, "a", kBarrier, "b", keys::kEnter, kBarrier, "5"});
  run.state.screenStore.clear();
  EXPECT_FALSE(run.Go().has_value());
  EXPECT_EQ(run.t.Text(9, 29, 21), "       G O O D       ");
  EXPECT_EQ(run.t.Text(10, 29, 21), std::string(21, ' '));
  EXPECT_EQ(run.t.Text(11, 29, 21), "       L U C K       ");
  EXPECT_EQ(run.t.Attr(9, 29), 0x4E);
  EXPECT_EQ(run.t.Text(8, 28, 1), "\xC9");
  EXPECT_EQ(run.t.Text(12, 28, 1), "\xC8");
  EXPECT_EQ(run.t.Attr(8, 28), 0x48);
  EXPECT_EQ(run.t.Text(1, 68, 12), "    Quit    ");
  // Printed at the cursor, where the frame left it.
  EXPECT_EQ(run.t.Text(12, 50, 15), "Restore error 1");
}

TEST(StartUp, StoreErrorsAreShownAndTheRunGoesOn) {
  ZelpoRun run(kSettings49, {keys::kEnter, kBarrier});
  run.state.screenStore.clear();
  EXPECT_FALSE(run.Go().has_value());
  EXPECT_EQ(run.t.Text(1, 1, 16), "start up error 1");
  ZelpoRun second(kSettings49, {"a", kBarrier});
  second.state.screenStore.clear();
  EXPECT_FALSE(second.Go().has_value());
  EXPECT_EQ(second.t.Text(2, 1, 13), "store error 1");
}
