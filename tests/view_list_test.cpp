#include <gtest/gtest.h>

#include "list_fixture.h"
#include "main/screens.h"
#include "test_machine.h"
#include "wheel/split_pool_line.h"

namespace {
struct ViewRun {
  ViewRun(const std::string& list, std::vector<std::string> script, int colorOn = 1)
      : t(std::move(script)) {
    state.colorOn = static_cast<int16_t>(colorOn);
    if (!list.empty()) t.WriteFile("DRW-SIX.DAT", list);
  }
  Next Run() { return ViewList(state, t.machine); }

  TestMachine t;
  ProgramState state;
};

std::string Sets6(int count) { return ListText(kDescription, kShortPool, "", Sets(count)); }
}  // namespace

TEST(ViewList, HeaderRowsAndTheFirstScreenOfSets) {
  ViewRun run(ListText(kDescription, kShortPool, "Key numbers are:  5 17", Sets(4)),
              {kBarrier, "x", "\r"});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.keys.Empty()) << "the end prompt waits for Enter, ignoring other keys";
  EXPECT_EQ(run.t.Beeps(), 0);
  auto& t = run.t;
  EXPECT_EQ(t.Text(1, 1, 80),
            "   " + kDescription + std::string(77 - 1 - kDescription.size(), ' ') + " ");
  EXPECT_EQ(t.Attr(1, 3), 0x4F);
  EXPECT_EQ(t.Attr(1, 79), 0x4F);
  EXPECT_EQ(t.Attr(1, 80), 0x07) << "77 characters from column 3";
  EXPECT_EQ(t.Text(2, 3, 38), " " + kShortPool);
  EXPECT_EQ(t.Attr(2, 10), 0x4E);
  EXPECT_EQ(t.Text(3, 3, 23), " Key numbers are:  5 17");
  EXPECT_EQ(t.Attr(3, 10), 0x4F);
  EXPECT_EQ(t.Text(5, 74, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF") << "the maker logo";
  EXPECT_EQ(t.Text(7, 6, 19), NthSet(0) + " ");
  EXPECT_EQ(t.Text(7, 29, 19), NthSet(1) + " ");
  EXPECT_EQ(t.Text(7, 52, 19), NthSet(2) + " ");
  EXPECT_EQ(t.Text(8, 6, 19), NthSet(3) + " ");
  EXPECT_EQ(t.Attr(8, 6), 0x0A);
  EXPECT_EQ(t.Text(25, 1, 20), " <ENTER> = Continue ");
  EXPECT_EQ(t.Attr(25, 1), 0x0A) << "the end prompt in the colours of the sets";
}

TEST(ViewList, PoolPiecesAndWhereTheKeyLineGoes) {
  struct Case {
    std::vector<int> hot;
    int keyRow;
  } cases[] = {{Range(1, 20), 4}, {Range(1, 45), 5}, {Range(1, 60), 6}, {Range(1, 80), 6}};
  for (const auto& c : cases) {
    const std::string pool = PoolLine(c.hot);
    ViewRun run(ListText(kDescription, pool, "Key numbers are:  5", Sets(1)), {kBarrier, "\r"});
    run.Run();
    auto& t = run.t;
    EXPECT_EQ(t.Text(2, 3, 72), " " + pool.substr(0, 70) + " ");
    EXPECT_EQ(t.Text(c.keyRow, 3, 20), " Key numbers are:  5") << pool.size();
    const PoolPieces pieces = SplitPoolLine(pool);
    // Piece 3 starts right at column 3, one column left of the others.
    if (c.keyRow >= 5) {
      EXPECT_EQ(t.Text(3, 3, 1 + pieces.piece[1].size()), " " + pieces.piece[1]);
    }
    if (c.keyRow >= 6) {
      EXPECT_EQ(t.Text(4, 3, pieces.piece[2].size()), pieces.piece[2]);
      EXPECT_EQ(t.Text(5, 3, 1 + pieces.piece[3].size()), " " + pieces.piece[3]);
    }
    EXPECT_EQ(t.Text(7, 6, 18), NthSet(0)) << "the sets keep row 7";
  }
}

TEST(ViewList, TheMonochromeSchemeForAnyColourFlagButOne) {
  for (int colorOn : {0, 2}) {
    ViewRun run(ListText(kDescription, PoolLine(Range(1, 20)), "Key numbers are:  5", Sets(4)),
                {kBarrier, "\r"}, colorOn);
    run.Run();
    auto& t = run.t;
    EXPECT_EQ(t.Attr(1, 3), 0x70) << "the description in reverse video";
    EXPECT_EQ(t.Attr(1, 79), 0x70);
    EXPECT_EQ(t.Attr(2, 3), 0x07) << colorOn;
    EXPECT_EQ(t.Attr(3, 79), 0x07);
    EXPECT_EQ(t.Text(4, 3, 20), " Key numbers are:  5");
    EXPECT_EQ(t.Attr(4, 3), 0x07);
    EXPECT_EQ(t.Attr(7, 6), 0x07);
    EXPECT_EQ(t.Attr(25, 1), 0x07) << "the end prompt in the colours of the sets";
  }
}

TEST(ViewList, ALongDescriptionIsCutAtColumn80) {
  const std::string description = "Wheeling" + std::string(90, '9');
  ViewRun run(ListText(description, kShortPool, "", Sets(1)), {kBarrier, "\r"});
  run.Run();
  EXPECT_EQ(run.t.Text(1, 3, 78), " " + description.substr(0, 77));
  EXPECT_EQ(run.t.Text(2, 1, 10), "   POOL:  ") << "nothing wrapped into row 2";
}

TEST(ViewList, FiftyOneSetsFillTheFirstScreenAndEndWithThePrompt) {
  ViewRun run(Sets6(51), {kBarrier, "\r"});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.keys.Empty());
  EXPECT_EQ(run.t.Text(23, 52, 18), NthSet(50));
  EXPECT_EQ(run.t.Row(25).find("More"), std::string::npos);
  EXPECT_EQ(run.t.Text(25, 1, 20), " <ENTER> = Continue ");
}

TEST(ViewList, MoreShowsAfterTheFirstScreenAndBeepsAtOtherKeys) {
  ViewRun run(Sets6(52), {kBarrier, "x", keys::kUp, keys::kEsc});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_EQ(run.t.Beeps(), 2);
  EXPECT_EQ(run.t.Text(25, 36, 10), " - More - ");
  EXPECT_EQ(run.t.Fg(25, 36), 14);
  EXPECT_TRUE(run.t.Blinks(25, 36));
  EXPECT_EQ(run.t.Bg(25, 36), 1);
  EXPECT_EQ(run.t.Text(23, 52, 18), NthSet(50));
}

TEST(ViewList, LaterScreensInBothSchemes) {
  for (int colorOn : {1, 0}) {
    // 51 + 54 sets fill two screens; the 106th opens a third.
    ViewRun run(Sets6(106), {kBarrier, "\r", kBarrier, "\r", kBarrier, "\r"}, colorOn);
    EXPECT_EQ(run.Run(), Next::MainMenu);
    EXPECT_TRUE(run.t.keys.Empty()) << colorOn;
    auto& t = run.t;
    EXPECT_EQ(t.Text(6, 6, 18), NthSet(105)) << "the third screen starts at row 6";
    EXPECT_EQ(t.Text(6, 29, 18), std::string(18, ' '));
    EXPECT_EQ(t.Attr(6, 6), colorOn == 1 ? 0x0A : 0x70);
    EXPECT_EQ(t.Attr(10, 40), colorOn == 1 ? 0x00 : 0x70) << "the cleared body";
    EXPECT_EQ(t.Text(5, 74, 7), std::string(7, ' ')) << "the maker logo is cleared";
    EXPECT_EQ(t.Text(1, 4, 8), "Wheeling") << "the header rows stay";
    EXPECT_EQ(t.Text(25, 63, 17), " <ESCAPE> = Menu ");
    EXPECT_EQ(t.Attr(25, 63), colorOn == 1 ? 0x71 : 0x70);
    EXPECT_EQ(t.Text(25, 1, 20), " <ENTER> = Continue ");
    EXPECT_EQ(t.Attr(25, 1), colorOn == 1 ? 0x0A : 0x70) << "the end prompt in the set colours";
  }
}

TEST(ViewList, TheSecondScreenBeginsWithThe52ndSetAtRow6) {
  ViewRun run(Sets6(52), {kBarrier, "\r", kBarrier, "\r"});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_EQ(run.t.Text(6, 6, 18), NthSet(51));
  EXPECT_EQ(run.t.Text(23, 52, 18), std::string(18, ' '));
}

TEST(ViewList, EscWhileDrawingLeavesAndTheListOpensAgain) {
  ViewRun run(Sets6(10), {keys::kEsc});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_EQ(run.t.Text(7, 6, 18), std::string(18, ' '))
      << "the key typed ahead is seen at the first set";
  EXPECT_EQ(run.t.Text(1, 4, 8), "Wheeling");

  // Any other key is dropped; a later screen sees a typed-ahead Esc at once.
  run.t.Press({"x", kBarrier, "\r", keys::kEsc});
  run.t.WriteFile("DRW-SIX.DAT", Sets6(60));
  EXPECT_EQ(ViewList(run.state, run.t.machine), Next::MainMenu);
  EXPECT_TRUE(run.t.keys.Empty());
  EXPECT_EQ(run.t.Text(25, 63, 17), " <ESCAPE> = Menu ") << "the first screen was drawn whole";
  EXPECT_EQ(run.t.Text(6, 6, 18), std::string(18, ' ')) << "Esc came before the 52nd set";
}

TEST(ViewList, EachSetTakesOneKeyTypedAhead) {
  // The first key is dropped at the first set; the Esc behind it ends the view
  // at the second set, before that set is drawn.
  ViewRun run(Sets6(10), {"x", keys::kEsc});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.keys.Empty());
  EXPECT_EQ(run.t.Text(7, 6, 18), NthSet(0));
  EXPECT_EQ(run.t.Text(7, 29, 18), std::string(18, ' '));

  // Keys typed during the drawing are dropped there, not left for " - More - ".
  run.t.Press({"x", "\r", kBarrier, "\r", kBarrier, "\r"});
  run.t.WriteFile("DRW-SIX.DAT", Sets6(52));
  EXPECT_EQ(ViewList(run.state, run.t.machine), Next::MainMenu);
  EXPECT_TRUE(run.t.keys.Empty());
  EXPECT_EQ(run.t.Text(6, 6, 18), NthSet(51));
}

TEST(ViewList, AListWithoutSetsShowsOnlyTheEndPrompt) {
  for (const std::string& list : {ListText(kDescription, kShortPool, "", {}), std::string()}) {
    ViewRun run(list.empty() ? "\"x\"\r\n" : list, {kBarrier, "\r"});
    EXPECT_EQ(run.Run(), Next::MainMenu);
    EXPECT_EQ(run.t.Text(1, 1, 20), std::string(20, ' '));
    EXPECT_EQ(run.t.Text(25, 1, 20), " <ENTER> = Continue ");
    EXPECT_EQ(run.t.Attr(25, 1), 0x4F);
  }
}

TEST(ViewList, WithoutAListTheBoxLeadsToTheMenu) {
  ViewRun run("", {kBarrier, "x"});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.keys.Empty());
  bool told = false;
  for (int row = 1; row <= 25; ++row)
    told |= run.t.Row(row).find("No list has been made yet.") != std::string::npos;
  EXPECT_TRUE(told);
}
