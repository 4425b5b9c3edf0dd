// The current list through the real zelpo on a real terminal: printed to a
// print service of the test's own, and viewed a screen at a time.
#include <regex>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "printed_date.h"
#include "private_cupsd.h"
#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

constexpr auto kMenuLimit = std::chrono::milliseconds(8000);

const std::string kKeyLine = "Key numbers are:  7";
const std::vector<std::string> kFourSets = {"  3  7 12 15 21 30", "  3  7 12 15 21 33",
                                            "  3  7 12 15 33 41", "  7 12 15 21 30 33"};

// zelpo in the folder, past its intro, at the main menu.
void StartAtMainMenu(TmuxSession& s) {
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Main Menu", kMenuLimit));
}

// The lines of a print-out, each with its line end; the date and time line
// (the fourth of a page header) must have its form and is replaced by a mark.
std::string MaskDateAndTime(const std::string& bytes) {
  std::string masked;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find("\r\n", from);
    end = end == std::string::npos ? bytes.size() : end + 2;
    std::string line = bytes.substr(from, end - from);
    const std::string text = line.substr(0, line.size() - (line.ends_with("\r\n") ? 2 : 0));
    if (std::regex_match(text, PrintedDateAndTime())) line = "<date and time>\r\n";
    masked += line;
    from = end;
  }
  return masked;
}

TEST(ListOutputE2e, PrintsTheListAsOneJobOfTheDefaultQueue) {
  if (!PrivateCupsd::Installed()) GTEST_SKIP() << "cupsd, lpadmin or lpstat is not installed";
  PrivateCupsd cupsd;
  ASSERT_TRUE(cupsd.Start()) << cupsd.Problem();
  ASSERT_TRUE(cupsd.AddDefaultQueue()) << cupsd.Problem();

  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  const std::string description = "Wheeling  4 out of  28 possible sets of 6 numbers.";
  WriteBytes(dir / "DRW-SIX.DAT", ListText(description, kShortPool, kKeyLine, kFourSets));

  // No user default (HOME, PRINTER, LPDEST) may name another queue.
  TmuxSession s({.command = {"env", "-u", "PRINTER", "-u", "LPDEST", ZELPO_BINARY},
                 .dir = dir.Path(),
                 .env = {{"CUPS_SERVER", cupsd.Socket()}, {"HOME", dir.Path().string()}}});
  StartAtMainMenu(s);
  s.Send("2");

  if (!cupsd.WaitForCapturedJob(10)) {
    FAIL() << "no job was captured within 10 s: "
           << PrivateCupsd::ReadFile(cupsd.Root() / "log/error_log") << "\n"
           << s.Screen().front();
  }
  const auto jobs = cupsd.CapturedJobs();
  ASSERT_EQ(jobs.size(), 1u);

  const std::string expected =
      "\r\n"
      "                        K y x   S o f t w a r e 's    \r\n"
      "                                Z E L P O     \r\n"
      "<date and time>\r\n"
      "\r\n"
      " Wheeling  4 out of  28 possible sets of 6 numbers.\r\n"
      "\r\n"
      " POOL:   3  7  12  15  21  30  33  41                                        \r\n"
      "\r\n"
      " Key numbers are:  7\r\n"
      "\r\n"
      "         3  7 12 15 21 30    3  7 12 15 21 33    3  7 12 15 33 41\r\n"
      "\r\n"
      "         7 12 15 21 30 33  \r\n"
      "\f";
  EXPECT_EQ(MaskDateAndTime(jobs.front()), expected);

  // The printing ends on the main menu, without a problem box.
  EXPECT_TRUE(s.WaitFor("Which do you want to do?"));
  EXPECT_FALSE(s.Contains("Printer Problem"));
  cupsd.Stop();
}

TEST(ListOutputE2e, ViewShowsTheSetsThreeToARowAScreenAtATime) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT", ListText(kDescription, kShortPool, kKeyLine, Sets(52)));
  TmuxSession s({.command = {ZELPO_BINARY}, .dir = dir.Path()});
  StartAtMainMenu(s);
  s.Send("3");

  ASSERT_TRUE(s.WaitFor(" - More - "));
  EXPECT_EQ(s.Text(1, 3, 1 + kDescription.size()), " " + kDescription);
  EXPECT_EQ(s.Text(2, 3, 1 + kShortPool.size()), " " + kShortPool);
  EXPECT_EQ(s.Text(3, 3, 1 + kKeyLine.size()), " " + kKeyLine);
  // Rows 7 to 23, columns 6, 29 and 52: the first 51 sets.
  EXPECT_EQ(s.Text(7, 6, 64), NthSet(0) + "     " + NthSet(1) + "     " + NthSet(2));
  EXPECT_EQ(s.Text(23, 52, 18), NthSet(50));
  EXPECT_EQ(s.Text(25, 36, 10), " - More - ");
  EXPECT_EQ(s.Cell(7, 8).fg, Palette256(10));  // light green on black
  EXPECT_EQ(s.Cell(7, 8).bg, Palette256(0));

  s.Keys("Enter");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Text(6, 6, 18) == NthSet(51); }, "the 52nd set at row 6"));
  EXPECT_EQ(s.Text(7, 6, 18), std::string(18, ' '));
  EXPECT_TRUE(s.WaitFor("<ENTER> = Continue"));
  EXPECT_FALSE(s.Contains(" - More - "));

  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("Which do you want to do?"));
}

}  // namespace
