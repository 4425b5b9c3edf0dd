#include <gtest/gtest.h>

#include "list_fixture.h"
#include "main/screens.h"
#include "test_machine.h"
#include "wheel/split_pool_line.h"

namespace {
const std::string kMaker = "                        K y x   S o f t w a r e 's    \r\n";
const std::string kProduct = "                                Z E L P O     \r\n";
const std::string kDateLine = " 12-22-2026   09:30 a.m.\r\n";

std::string Padded(const std::string& text, std::size_t width = 77) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string FirstHeader(const std::vector<std::string>& poolLines,
                        const std::string& keyLine = "") {
  std::string text = "\r\n" + kMaker + kProduct + kDateLine + "\r\n " + kDescription + "\r\n\r\n";
  for (const auto& line : poolLines) text += line + "\r\n";
  return text + "\r\n " + keyLine + "\r\n\r\n";
}

std::string PageHeader(int page, const std::vector<std::string>& poolLines) {
  std::string text = std::string(66, ' ') + "Page " + std::to_string(page) + " \r\n\r\n" + kMaker +
                     kProduct + kDateLine + "\r\n " + kDescription + "\r\n\r\n";
  for (const auto& line : poolLines) text += line + "\r\n";
  return text + "\r\n \r\n\r\n";
}

// Sets from index `from` on, three to a printed line with an empty line after each.
std::string SetLines(int from, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int column = i % 3;
    const std::string set = NthSet(from + i);
    if (column == 0) text += "       " + set + "  ";
    if (column == 1) text += set + "  ";
    if (column == 2) text += set + "\r\n\r\n";
  }
  return text;
}

struct PrintRun {
  explicit PrintRun(const std::string& list, std::vector<std::string> script = {})
      : t(std::move(script)) {
    if (!list.empty()) t.WriteFile("DRW-SIX.DAT", list);
  }
  const std::string& Job() {
    EXPECT_EQ(t.printer.jobs.size(), 1u);
    static const std::string none;
    return t.printer.jobs.empty() ? none : t.printer.jobs.front();
  }
  Next Run() { return PrintList(state, t.machine); }

  TestMachine t;
  ProgramState state;
};

const std::string kEnd = "\r\n\f";
}  // namespace

TEST(PrintList, ThreeSetsFillOneLine) {
  PrintRun run(ListText(kDescription, kShortPool, "", Sets(3)));
  EXPECT_EQ(run.Run(), Next::MainMenu);
  const std::string expected =
      "\r\n" + kMaker + kProduct + kDateLine + "\r\n" +
      " Wheeling  5 out of  28 possible sets of 6 numbers.\r\n"
      "\r\n"
      " POOL:   3  7  12  15  21  30  33  41 " +
      std::string(39, ' ') +
      "\r\n"
      "\r\n"
      " \r\n"
      "\r\n"
      "         1  6  7  8  9 10    1  6  7  8  9 11    1  6  7  8  9 12\r\n"
      "\r\n"
      "\r\n\f";
  EXPECT_EQ(run.Job(), expected);
  EXPECT_EQ(run.state.screenName, " Print list ");
  EXPECT_EQ(run.t.Text(1, 68, 12), " Print list ");
}

TEST(PrintList, AFourthSetStartsALineThatTheEndCloses) {
  PrintRun run(ListText(kDescription, kShortPool, "Key numbers are:  5 17", Sets(4)));
  run.Run();
  EXPECT_EQ(run.Job(), FirstHeader({Padded(" " + kShortPool)}, "Key numbers are:  5 17") +
                           SetLines(0, 3) + "         1  6  7  8  9 13  " + kEnd);
}

TEST(PrintList, The66thSetEndsThePageEvenWhenItIsTheLast) {
  const std::vector<std::string> pool = {Padded(" " + kShortPool)};
  for (int count : {66, 67, 133}) {
    PrintRun run(ListText(kDescription, kShortPool, "", Sets(count)));
    run.Run();
    std::string expected = FirstHeader(pool) + SetLines(0, 66) + "\f" + PageHeader(2, pool);
    if (count >= 67) expected += SetLines(66, count > 132 ? 66 : count - 66);
    if (count > 132) expected += "\f" + PageHeader(3, pool) + SetLines(132, count - 132);
    expected += kEnd;
    EXPECT_EQ(run.Job(), expected) << count << " sets";
  }
}

TEST(PrintList, ALongPoolRepeatsOnlyItsFirstTwoPiecesOnLaterPages) {
  const std::string longPool = PoolLine(Range(1, 60));
  const PoolPieces pool = SplitPoolLine(longPool);
  ASSERT_EQ(pool.cuts, 3);
  PrintRun run(ListText(kDescription, longPool, "", Sets(67)));
  run.Run();
  // The third piece goes without its leading blank.
  const std::string piece1 = Padded(" " + pool.piece[0]), piece2 = Padded(" " + pool.piece[1]);
  EXPECT_EQ(run.Job(),
            FirstHeader({piece1, piece2, Padded(pool.piece[2]), Padded(" " + pool.piece[3])}) +
                SetLines(0, 66) + "\f" + PageHeader(2, {piece1, piece2}) + SetLines(66, 1) + kEnd);
}

TEST(PrintList, AListWithoutSetsPrintsOnlyTheEnd) {
  for (const std::string& list : {ListText(kDescription, kShortPool, "", {}),
                                  std::string("\"") + kDescription + "\"\r\n", std::string(" ")}) {
    PrintRun run(list);
    run.Run();
    EXPECT_EQ(run.Job(), kEnd);
  }
}

TEST(PrintList, SevenNumberSetsKeepABlankBetweenThem) {
  const std::string set = SetLine({1, 2, 3, 4, 5, 6, 7});
  PrintRun run(ListText(kDescription, kShortPool, "", {set, set, set, set}));
  run.Run();
  const std::string& job = run.Job();
  EXPECT_NE(
      job.find("\r\n       " + set + " " + set + " " + set + "\r\n\r\n       " + set + " \r\n\f"),
      std::string::npos);
}

TEST(PrintList, APrinterThatIsNotReadyGetsTheProblemBoxAndNothing) {
  for (int colorOn : {1, 0}) {
    PrintRun run(ListText(kDescription, kShortPool, "", Sets(3)), {"x"});
    run.state.colorOn = static_cast<int16_t>(colorOn);
    run.t.printer.status = Printer::kNoPrinter;
    EXPECT_EQ(run.Run(), Next::MainMenu);
    EXPECT_TRUE(run.t.printer.jobs.empty());
    EXPECT_TRUE(run.t.keys.Empty()) << "one key closes the box";
    EXPECT_EQ(run.t.Text(11, 19, 44), " Printer Problem: Correct and type any key. ");
    EXPECT_EQ(run.t.Attr(11, 19), 0x1E) << "yellow on blue in both schemes";
    EXPECT_EQ(run.t.Text(9, 17, 1), "\xC9");
    EXPECT_EQ(run.t.Text(13, 65, 1), "\xBC");
    EXPECT_EQ(run.t.Attr(9, 17), colorOn == 1 ? 0x18 : 0x07);
    EXPECT_EQ(run.t.Attr(12, 30), colorOn == 1 ? 0x18 : 0x07);
    EXPECT_EQ(run.state.screenName, "") << "the print-out never began";
  }
}

TEST(PrintList, AJobTheQueueRefusesGetsTheProblemBox) {
  PrintRun run(ListText(kDescription, kShortPool, "", Sets(3)), {"x"});
  run.t.printer.accept = false;
  run.Run();
  EXPECT_EQ(run.t.Text(11, 19, 44), " Printer Problem: Correct and type any key. ");
  EXPECT_TRUE(run.t.keys.Empty());
}

TEST(PrintList, AFinishedJobTheQueueRefusesGetsTheProblemBox) {
  PrintRun run(ListText(kDescription, kShortPool, "", Sets(3)), {"x"});
  run.t.printer.finish = false;
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.printer.jobs.empty());
  EXPECT_EQ(run.t.Text(11, 19, 44), " Printer Problem: Correct and type any key. ");
  EXPECT_TRUE(run.t.keys.Empty()) << "one key closes the box";
}

TEST(PrintList, APrinterThatStopsTakingTheJobMidwayGetsTheProblemBoxAndTheJobCancelled) {
  // Some 130 kilobytes of print-out: the printer takes the first piece only.
  PrintRun run(ListText(kDescription, kShortPool, "", Sets(5000)), {"x"});
  run.t.printer.takenBytes = 100'000;
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.printer.jobs.empty());
  EXPECT_EQ(run.t.printer.cancelled, 1);
  EXPECT_EQ(run.t.Text(11, 19, 44), " Printer Problem: Correct and type any key. ");
  EXPECT_TRUE(run.t.keys.Empty());
}

TEST(PrintList, ALongPrintOutArrivesWhole) {
  PrintRun run(ListText(kDescription, kShortPool, "", Sets(5000)));
  run.Run();
  const std::string& job = run.Job();
  EXPECT_GT(job.size(), 100'000u);
  EXPECT_EQ(job.substr(job.size() - 3), kEnd);
  EXPECT_EQ(run.t.printer.cancelled, 0);
}

TEST(PrintList, WithoutAListNothingIsPrinted) {
  PrintRun run("", {kBarrier, "x"});
  EXPECT_EQ(run.Run(), Next::MainMenu);
  EXPECT_TRUE(run.t.printer.jobs.empty());
  bool told = false;
  for (int row = 1; row <= 25; ++row)
    told |= run.t.Row(row).find("No list has been made yet.") != std::string::npos;
  EXPECT_TRUE(told);
}
