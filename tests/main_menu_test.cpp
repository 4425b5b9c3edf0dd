#include "main/main_menu.h"

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "main/screens.h"
#include "main/state_settings.h"
#include "test_machine.h"

namespace {
const std::string kSettings49 = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";

// A machine whose zlp.dat is the content, and the state read from it.
struct Menu {
  explicit Menu(const std::string& settings = kSettings49) {
    t.WriteFile("zlp.dat", settings);
    EXPECT_TRUE(ReadSettings(state, t.dir.Path()));
  }
  // Runs the main menu until it returns or the keys run out.
  std::optional<Next> Run(std::vector<std::string> script) {
    t.Press(std::move(script));
    try {
      return MainMenu(state, t.machine);
    } catch (const KeysExhausted&) {
      return std::nullopt;
    }
  }
  std::array<std::string, 6> Fields() const { return ParseSettingsFields(t.ReadFile("zlp.dat")); }

  TestMachine t;
  ProgramState state;
};

std::vector<uint8_t> Page0(const TestMachine& t) {
  return {t.machine.video.Data(), t.machine.video.Data() + 4000};
}
}  // namespace

TEST(MainMenu, EveryTextWithItsPlaceAndColoursInBothSchemes) {
  struct Text {
    int row, column;
    std::string text;
    int fg, bg, monoFg, monoBg;
  } texts[] = {
      {7, 35, " Draw size = 6 ", 0, 4, 7, 0},
      {7, 13, " Total Pool = 49  ", 0, 4, 7, 0},
      {7, 52, "  Main Menu ", 0, 4, 7, 0},
      {19, 15, " Which do you want to do? ", 0, 4, 7, 0},
      {9, 15, " 1  Create a new list   <Enter>", 15, 4, 7, 0},
      {11, 15, " 2  Print the current list (printer must be on) ", 15, 4, 7, 0},
      {13, 15, " 3  View current list one screen at a time ", 15, 4, 7, 0},
      {15, 15, " 4  Check for winning numbers in current list ", 15, 4, 7, 0},
      {17, 15, " 5  Quit ", 15, 4, 7, 0},
      {25, 3, " <Space> toggles color off/on ", 4, 0, 0, 7},
      {25, 35, "      <P>ool size           <D>raw size ", 4, 0, 0, 7},
      {18, 52, " ZELPO 2.8 ", 14, 0, 0, 7},
  };
  for (int colorOn : {1, 0}) {
    Menu m;
    m.state.colorOn = static_cast<int16_t>(colorOn);
    ASSERT_FALSE(m.Run({}).has_value());
    const TestMachine& t = m.t;
    SCOPED_TRACE(colorOn);
    for (const auto& x : texts) {
      EXPECT_EQ(t.Text(x.row, x.column, static_cast<int>(x.text.size())), x.text) << x.text;
      for (int c = x.column; c < x.column + static_cast<int>(x.text.size()); ++c) {
        EXPECT_EQ(t.Fg(x.row, c), colorOn ? x.fg : x.monoFg) << x.text << " column " << c;
        EXPECT_EQ(t.Bg(x.row, c), colorOn ? x.bg : x.monoBg) << x.text << " column " << c;
      }
    }
    // The solid red panel with its dark grey double frame, the rest cleared.
    EXPECT_EQ(t.Text(7, 11, 1), "\xC9");
    EXPECT_EQ(t.Text(19, 65, 1), "\xBC");
    EXPECT_EQ(t.Text(12, 11, 1), "\xBA");
    EXPECT_EQ(t.Attr(12, 11), colorOn ? 0x48 : 0x07);
    EXPECT_EQ(t.Text(12, 12, 53), std::string(53, ' '));
    EXPECT_EQ(t.Attr(12, 40), colorOn ? 0x44 : 0x07);
    EXPECT_EQ(t.Row(22), std::string(80, ' '));
    EXPECT_EQ(t.Attr(22, 1), 0x07);
    // Both logos where they belong; row 25 printed without scrolling them away.
    EXPECT_EQ(t.Text(1, 37, 1), "\xC9");
    EXPECT_EQ(t.Text(3, 38, 11), " Z E L P O ");
    EXPECT_EQ(t.Text(2, 29, 1), "\xDA");
    EXPECT_FALSE(t.machine.console.CursorVisible());
    EXPECT_EQ(m.state.screenName, "  Main Menu ");
  }
}

TEST(MainMenu, UnsetPoolAndDrawSizeWithoutItsBlank) {
  Menu m("\"0\",\"6\",\"\",\" 1\",\"\",\"\"\r\n");
  m.Run({});
  EXPECT_EQ(m.t.Text(7, 13, 17), " Total Pool = 0  ");
  EXPECT_EQ(m.t.Text(7, 35, 15), " Draw size = 6 ");
}

TEST(MainMenu, ResetsTheHotSetPanel) {
  Menu m;
  m.state.panelShown = 1;
  m.state.poolAverage = m.state.subsetAverage = m.state.averageDifference = 3.5f;
  m.Run({});
  EXPECT_EQ(m.state.panelShown, 0);
  EXPECT_EQ(m.state.poolAverage + m.state.subsetAverage + m.state.averageDifference, 0.0f);
}

TEST(MainMenu, KeysLeadToTheirScreens) {
  struct Case {
    std::string key;
    Next next;
  } cases[] = {{"1", Next::KeyMenu},  {keys::kEnter, Next::KeyMenu}, {"2", Next::PrintList},
               {"3", Next::ViewList}, {"4", Next::CheckList},        {"5", Next::Quit}};
  for (const auto& c : cases) {
    Menu m;
    EXPECT_EQ(m.Run({kBarrier, c.key}), c.next) << c.key;
    EXPECT_EQ(m.t.Beeps(), 0) << c.key;
  }
}

TEST(MainMenu, UnknownKeysBeepOnceEachAndTheMenuWaitsAgain) {
  for (const std::string& key :
       {std::string("6"), std::string("7"), std::string("8"), std::string("9"), keys::kEsc,
        keys::kUp, keys::kRight, keys::F(1), keys::kUnknown, std::string("x")}) {
    Menu m;
    EXPECT_EQ(m.Run({kBarrier, key, kBarrier, "5"}), Next::Quit);
    EXPECT_EQ(m.t.Beeps(), 1) << static_cast<int>(key.back());
  }
}

TEST(MainMenu, KeysTypedWhileDrawingAreDiscarded) {
  Menu m;
  // "3" comes before the menu waits; "1" right behind the beeped "x".
  EXPECT_EQ(m.Run({"3", kBarrier, "x", "1", kBarrier, "5"}), Next::Quit);
  EXPECT_EQ(m.t.Beeps(), 1);
}

TEST(MainMenu, DrawSizeRefreshesOnlyItsTextAndReadsTheNextKey) {
  Menu m("\" 49\",\" 7\",\"\",\" 1\",\"\",\"\"\r\n");
  m.Run({});
  const std::vector<uint8_t> before = Page0(m.t);
  EXPECT_EQ(m.Run({kBarrier, "d", "6", kBarrier, "5"}), Next::Quit);
  EXPECT_EQ(m.t.Text(7, 35, 15), " Draw size = 6 ");
  EXPECT_EQ(m.t.Attr(7, 48), 0x40);
  EXPECT_EQ(m.Fields()[1], " 6");
  const std::vector<uint8_t> after = Page0(m.t);
  for (int row = 1; row <= 25; ++row) {
    if (row == 20 || row == 22) continue;  // the prompt's rows, blanked again
    for (int column = 1; column <= 80; ++column) {
      if (row == 7 && column == 48) continue;
      const auto at = static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2);
      EXPECT_EQ(after[at], before[at]) << row << "," << column;
      EXPECT_EQ(after[at + 1], before[at + 1]) << row << "," << column;
    }
  }
  EXPECT_EQ(m.t.Row(20), std::string(80, ' '));
  EXPECT_EQ(m.t.Row(22), std::string(80, ' '));
}

TEST(MainMenu, PoolSizeThenColourKeepsBothInTheFile) {
  Menu m;
  EXPECT_EQ(m.Run({kBarrier, "p", "5", "5", "Y"}), Next::MainMenu);
  EXPECT_EQ(m.state.poolSize, 55);
  EXPECT_EQ(m.Run({kBarrier, " "}), Next::MainMenu);
  EXPECT_EQ(m.t.ReadFile("zlp.dat"), "\" 55\",\" 6\",\"\",\" 0\",\"\",\"\"\r\n");
}

TEST(MainMenu, SpaceTwiceGivesBackTheFirstSchemeRewritingTheFileEachTime) {
  Menu m;
  EXPECT_EQ(m.Run({kBarrier, " "}), Next::MainMenu);
  EXPECT_EQ(m.Fields()[3], " 0");
  m.Run({});
  EXPECT_EQ(m.t.Attr(9, 15), 0x07);
  EXPECT_EQ(m.Run({kBarrier, " "}), Next::MainMenu);
  EXPECT_EQ(m.Fields()[3], " 1");
  m.Run({});
  EXPECT_EQ(m.t.Attr(9, 15), 0x4F);
}

TEST(ToggleColor, AnyValueOtherThanOneBecomesOne) {
  for (int from : {0, 2, -1}) {
    Menu m;
    m.state.colorOn = static_cast<int16_t>(from);
    ToggleColor(m.state, m.t.machine);
    EXPECT_EQ(m.state.colorOn, 1);
    EXPECT_EQ(m.Fields()[3], " 1");
  }
}

TEST(MainMenu, AReadOnlySettingsFileIsReportedAndLeftAsItWas) {
  Menu m;
  const std::string old = m.t.ReadFile("zlp.dat");
  std::filesystem::permissions(m.t.File("zlp.dat"), std::filesystem::perms(0444));
  m.Run({});
  EXPECT_FALSE(m.Run({kBarrier, "D", "5"}).has_value()) << "the box waits for a key";
  EXPECT_NE(m.t.Row(10).find("The settings file zlp.dat cannot be written here."),
            std::string::npos);
  EXPECT_EQ(m.t.ReadFile("zlp.dat"), old);
  EXPECT_EQ(std::filesystem::status(m.t.File("zlp.dat")).permissions(),
            std::filesystem::perms(0444));
}

TEST(MainMenu, AnUnwritableFileIsReportedOnceAndLeavesNoTrace) {
  Menu m;
  const std::string old = m.t.ReadFile("zlp.dat");
  m.Run({});
  const std::vector<uint8_t> before = Page0(m.t);
  FileSizeLimit full;
  // The box waits for a key; the keys after it still reach the menu.
  EXPECT_FALSE(m.Run({kBarrier, "D", "6"}).has_value());
  EXPECT_NE(m.t.Row(10).find("The settings file zlp.dat cannot be written here."),
            std::string::npos);
  EXPECT_EQ(m.Run({kBarrier, "k", kBarrier, "5"}), Next::Quit);
  const std::vector<uint8_t> after = Page0(m.t);
  for (int row : {9, 10, 11, 12, 13}) {
    const auto from = static_cast<std::ptrdiff_t>((row - 1) * 160);
    EXPECT_TRUE(std::equal(after.begin() + from, after.begin() + from + 160, before.begin() + from))
        << "row " << row;
  }
  // The next failure goes on without a word, with the settings held in memory.
  EXPECT_EQ(m.Run({kBarrier, " "}), Next::MainMenu);
  EXPECT_EQ(m.state.colorOn, 0);
  EXPECT_EQ(m.t.ReadFile("zlp.dat"), old);
}
