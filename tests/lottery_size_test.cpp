#include "main/lottery_size.h"

#include <gtest/gtest.h>

#include "main/state_settings.h"
#include "test_machine.h"

namespace {
struct Dialog {
  explicit Dialog(int poolSize = 42, int colorOn = 1) {
    t.WriteFile("zlp.dat", "\" 42\",\"6\",\"r,s\",\" 1\",\"\",\"\"\r\n");
    EXPECT_TRUE(ReadSettings(state, t.dir.Path()));
    state.poolSize = static_cast<int16_t>(poolSize);
    state.colorOn = static_cast<int16_t>(colorOn);
  }
  // Runs the dialog; false when it was still waiting when the keys ran out.
  template <typename Ask>
  bool Run(Ask ask, std::vector<std::string> script) {
    t.Press(std::move(script));
    try {
      ask(state, t.machine);
      return true;
    } catch (const KeysExhausted&) {
      return false;
    }
  }
  bool Pool(std::vector<std::string> script) { return Run(AskPoolSize, std::move(script)); }
  bool Draw(std::vector<std::string> script) { return Run(AskDrawSize, std::move(script)); }
  std::array<std::string, 6> Fields() const { return ParseSettingsFields(t.ReadFile("zlp.dat")); }

  TestMachine t;
  ProgramState state;
};
}  // namespace

TEST(AskPoolSize, KeysAndWhatTheyLeave) {
  const std::string bs = keys::kBackspace, esc = keys::kEsc;
  struct Case {
    std::vector<std::string> keys;
    int poolSize;
    int beeps;
  } cases[] = {
      {{"4", "9", "Y"}, 49, 0},
      {{"4", "9", "y"}, 49, 0},
      {{"3", "0", "Y"}, 30, 0},
      {{"8", "1", "0", "Y"}, 80, 1},  // 81 refused at the second key, the 8 stays
      {{"2", "9", "0", "4", "9", "Y"}, 49, 3},
      {{"5", ".", "a", keys::kUp, "5", "Y"}, 55, 3},
      {{bs, "6", bs, "7", "0", "Y"}, 70, 1},  // Backspace as the first key beeps
      {{"4", "9", "N", "6", "0", "Y"}, 60, 0},
      {{"4", "9", "x", esc, "Y"}, 49, 2},  // the question takes only Y or N
      {{esc}, 42, 0},
      {{"4", esc}, 42, 0},
  };
  for (const auto& c : cases) {
    Dialog d;
    ASSERT_TRUE(d.Pool(c.keys)) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(d.state.poolSize, c.poolSize) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(d.t.Beeps(), c.beeps) << ::testing::PrintToString(c.keys);
    // The dialog always ends by writing the file, Esc included.
    EXPECT_EQ(d.t.ReadFile("zlp.dat"),
              "\" " + std::to_string(c.poolSize) + "\",\"6\",\"r,s\",\" 1\",\"\",\"\"\r\n");
  }
}

TEST(AskPoolSize, EscWithNoPoolSizeWritesZero) {
  Dialog d(0);
  ASSERT_TRUE(d.Pool({keys::kEsc}));
  EXPECT_EQ(d.Fields()[0], " 0");
}

TEST(AskPoolSize, ScreenAsTheDigitsAreTyped) {
  {
    Dialog d;
    EXPECT_FALSE(d.Pool({}));
    const TestMachine& t = d.t;
    EXPECT_EQ(t.Text(9, 12, 53), "What is the highest number which can be drawn in this");
    EXPECT_EQ(t.Text(10, 12, 53), "Lottery.  This can be any number from 30 to 80.      ");
    EXPECT_EQ(t.Text(12, 38, 2), "__");
    EXPECT_EQ(t.Attr(9, 12), 0x4E);
    EXPECT_EQ(t.Attr(12, 38), 0x4E);
    EXPECT_EQ(t.Text(8, 10, 1), "\xC9");
    EXPECT_EQ(t.Text(15, 70, 1), "\xBC");
    EXPECT_EQ(t.Attr(8, 10), 0x48);
    EXPECT_EQ(t.Text(13, 11, 59), std::string(59, ' '));
    EXPECT_EQ(t.Attr(13, 11) & 0xF0, 0x40);  // the inside filled with red
    EXPECT_EQ(t.Attr(13, 69) & 0xF0, 0x40);
    EXPECT_EQ(t.Attr(20, 1), 0x07);  // cleared in black
  }
  struct Step {
    std::vector<std::string> keys;
    std::string digits, question;
  } steps[] = {
      {{"4"}, "4_", std::string(22, ' ')},
      {{"4", "9"}, "49", "Is this correct? (y/n)"},
      {{"4", "9", "n"}, "__", std::string(22, ' ')},
      {{"5", keys::kBackspace}, "__", std::string(22, ' ')},
  };
  for (const auto& step : steps) {
    Dialog d;
    EXPECT_FALSE(d.Pool(step.keys));
    EXPECT_EQ(d.t.Text(12, 38, 2), step.digits) << step.keys.size();
    EXPECT_EQ(d.t.Text(14, 28, 22), step.question) << step.keys.size();
    EXPECT_EQ(d.t.Attr(12, 38), 0x4E);
    EXPECT_EQ(d.t.Attr(14, 28) & 0xF0, 0x40);
    EXPECT_EQ(d.t.Beeps(), 0);
  }
}

TEST(AskPoolSize, MonochromeScreen) {
  Dialog d(42, 0);
  EXPECT_FALSE(d.Pool({}));
  EXPECT_EQ(d.t.Attr(20, 1), 0x70);  // light grey, reverse video
  EXPECT_EQ(d.t.Attr(8, 10), 0x07);
  EXPECT_EQ(d.t.Attr(9, 12), 0x07);
  EXPECT_EQ(d.t.Attr(13, 11), 0x07);
}

TEST(AskDrawSize, OnlyFiveSixOrSevenLeave) {
  Dialog d;
  EXPECT_FALSE(d.Draw({"8"}));
  const TestMachine& t = d.t;
  EXPECT_EQ(t.Text(20, 10, 57), "How many numbers in each purchased set? (Type one number)");
  EXPECT_EQ(t.Text(22, 35, 14), "   5  6  7   8");  // the refused key stays in view
  EXPECT_EQ(t.Attr(20, 10), 0x0E);
  EXPECT_EQ(t.Attr(22, 48), 0x0E);
  EXPECT_FALSE(d.Draw({keys::kEsc, keys::kEnter}));
  EXPECT_EQ(t.Beeps(), 3);
  EXPECT_EQ(d.state.drawSizeText, "6");  // nothing chosen yet

  EXPECT_TRUE(d.Draw({"6"}));
  EXPECT_EQ(t.Beeps(), 3);
  EXPECT_EQ(d.state.drawSize, 6);
  EXPECT_EQ(d.state.drawSizeText, " 6");
  EXPECT_EQ(d.t.ReadFile("zlp.dat"), "\" 42\",\" 6\",\"r,s\",\" 1\",\"\",\"\"\r\n");
  for (int row : {20, 22}) {
    EXPECT_EQ(t.Text(row, 1, 70), std::string(70, ' '));
    EXPECT_EQ(t.Attr(row, 1), 0x0E);
  }
  EXPECT_EQ(t.machine.console.Attribute(), 0x17);
}

TEST(AskDrawSize, EachDrawSizeIsStored) {
  for (const std::string key : {"5", "7"}) {
    Dialog d(42, 0);
    ASSERT_TRUE(d.Draw({key}));
    EXPECT_EQ(d.state.drawSize, key[0] - '0');
    EXPECT_EQ(d.Fields()[1], " " + key);
    EXPECT_EQ(d.t.Attr(20, 10), 0x70);  // monochrome: black on light grey
  }
}
