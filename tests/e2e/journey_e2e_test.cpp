// Whole journeys through the real programs: installing from a copy of the
// master disk and the first start of the installed program; a new list made
// the way a user makes one, viewed, checked against a draw, printed through a
// print service of the test's own, and the terminal given back at the end.
#include <regex>
#include <string>
#include <vector>

#include "printed_date.h"
#include "private_cupsd.h"
#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kBefore = "BEFORE-ZELPO";

// The settings file with its first field replaced.
std::string WithPool(const std::string& settings, const std::string& field) {
  return field + settings.substr(settings.find(','));
}

TEST(JourneyE2e, FreshInstallationAsksForTheHighestNumberAtItsFirstStart) {
  ScratchDir scratch;
  const auto master = scratch / "master";  // drive A:, the program's own folder
  const auto home = scratch / "home";      // drive C:
  std::filesystem::create_directories(home);
  std::filesystem::copy(DISK_DIR, master);
  const std::string shipped = ReadBytes(master / "zlp.dat");
  ASSERT_NE(shipped.find(','), std::string::npos) << shipped;

  {
    TmuxSession s({.command = {(master / "COPYZLP").string()},
                   .dir = master,
                   .env = {{"HOME", home.string()}}});
    ASSERT_TRUE(s.WaitFor(" This ZELPO master disk must be located in drive A: "));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("  H -- to copy to a hard disk drive.  "));
    s.Send("h");
    ASSERT_TRUE(s.WaitFor("Type the letter corresponding the hard drive location"));
    s.Send("c");  // the home folder; never D:, which is this machine's /opt
    ASSERT_TRUE(s.WaitFor("ZELPO-COPY establishes a new subdirectory"));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("Then, type 'ZELPO' to run the program.", 10s));
    EXPECT_TRUE(s.Contains("                             CD \\ZELPO"));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("Copying completed - type any key to terminate"));
    s.Send("x");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 0);
    EXPECT_FALSE(s.AlternateScreen());
  }

  const auto installed = home / "ZELPO";
  for (const auto& entry : std::filesystem::directory_iterator(master)) {
    const std::string name = entry.path().filename().string();
    ASSERT_TRUE(std::filesystem::exists(installed / name)) << name << " was not copied";
    if (name != "zlp.dat") {
      EXPECT_TRUE(ReadBytes(installed / name) == ReadBytes(entry.path())) << name << " differs";
    }
  }
  EXPECT_EQ(ReadBytes(installed / "zlp.dat"), WithPool(shipped, "\"0\""));
  EXPECT_EQ(ReadBytes(master / "zlp.dat"), shipped) << "the master disk is never written";

  TmuxSession z({.command = {(installed / "zelpo").string()},
                 .dir = installed,
                 .env = {{"HOME", home.string()}}});
  z.Keys("Enter");
  ASSERT_TRUE(z.WaitFor("What is the highest number which can be drawn in this"));
  EXPECT_TRUE(z.Contains("Lottery.  This can be any number from 30 to 80."));
  z.Send("49");
  ASSERT_TRUE(z.WaitFor("Is this correct? (y/n)"));
  EXPECT_EQ(z.Text(12, 38, 2), "49");
  z.Send("y");
  ASSERT_TRUE(z.WaitFor(kMenuFooter));
  EXPECT_EQ(z.Text(7, 13, 17), " Total Pool = 49 ");
  EXPECT_EQ(ReadBytes(installed / "zlp.dat"), WithPool(shipped, "\" 49\""));
  z.Send("5");
  ASSERT_TRUE(z.WaitForExit());
  EXPECT_EQ(z.ExitStatus(), 0);
}

// The list the road below makes: key 7 and a blank, hot set 1 to 6, 8 and 9
// (70 possible sets of four), every seventh set taken.
const std::vector<std::string> kSets = {
    "  1  2  4  6  7", "  1  2  6  7  9", "  1  3  5  7  8", "  1  4  5  7  9", "  1  6  7  8  9",
    "  2  3  5  7  9", "  2  4  6  7  8", "  3  4  5  6  7", "  3  5  6  7  9", "  5  6  7  8  9",
};
constexpr const char* kDescription =
    "Wheeling  10 out of  70 possible sets of 6 numbers plus 1 keys.";
constexpr const char* kPool = "POOL:   1  2  3  4  5  6  8  9 ";
constexpr const char* kKeys = "Key numbers are:  7";
constexpr const char* kDateLine = "<date and time>";

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string ExpectedList() {
  std::string file =
      std::string("\"") + kDescription + "\"\r\n\"" + kPool + "\"\r\n\"" + kKeys + "\"\r\n";
  for (const auto& set : kSets) file += "\"" + set + "\"\r\n";
  return file;
}

std::string ExpectedListPrintOut() {
  std::string out =
      "\r\n"
      "                        K y x   S o f t w a r e 's    \r\n"
      "                                Z E L P O     \r\n";
  out += std::string(kDateLine) + "\r\n\r\n";
  out += std::string(" ") + kDescription + "\r\n\r\n";
  out += Padded(std::string(" ") + kPool, 77) + "\r\n\r\n";
  out += std::string(" ") + kKeys + "\r\n\r\n";
  for (std::size_t i = 0; i < kSets.size(); ++i) {
    switch (i % 3) {
      case 0:
        out += "       " + Padded(kSets[i], 20);
        break;
      case 1:
        out += Padded(kSets[i], 20);
        break;
      default:
        out += kSets[i] + "\r\n\r\n";
        break;
    }
  }
  return out + "\r\n\f";
}

// The date and time line of the page header, the one line that changes from
// run to run, checked for its form and masked.
std::string MaskedDateLine(std::string job) {
  // The fourth line of the job.
  std::size_t start = 0;
  for (int line = 0; line < 3 && start != std::string::npos; ++line) {
    start = job.find("\r\n", start);
    if (start != std::string::npos) start += 2;
  }
  if (start == std::string::npos) return job;
  const std::size_t end = job.find("\r\n", start);
  if (end == std::string::npos ||
      !std::regex_match(job.substr(start, end - start), PrintedDateAndTime()))
    return job;
  return job.replace(start, end - start, kDateLine);
}

std::vector<std::string> JobsWaitedFor(const PrivateCupsd& cupsd, std::size_t count) {
  WaitUntil([&] { return cupsd.CapturedJobs().size() >= count; }, 10);
  return cupsd.CapturedJobs();
}

TEST(JourneyE2e, NewListIsMadeViewedCheckedAndPrinted) {
  if (!PrivateCupsd::Installed()) GTEST_SKIP() << "cupsd, lpadmin or lpstat is not installed";
  PrivateCupsd cupsd;
  ASSERT_TRUE(cupsd.Start()) << cupsd.Problem();
  ASSERT_TRUE(cupsd.AddDefaultQueue()) << cupsd.Problem();
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);

  // After a line of the user's own screen; no destination of the user's may
  // stand in for the private queue.
  TmuxSession s({.command = {"sh", "-c",
                             std::string("echo ") + kBefore +
                                 "; exec env -u PRINTER -u LPDEST '" ZELPO_BINARY "'"},
                 .dir = dir.Path(),
                 .env = {{"CUPS_SERVER", cupsd.Socket()}, {"HOME", dir.Path().string()}}});
  ASSERT_TRUE(ReachMainMenu(s));

  // The KEY menu: two positions, 7 and a blank.
  s.Send("1");
  ASSERT_TRUE(s.WaitFor("/██████/"));  // the logo has settled: the menu waits
  s.Send("2");
  ASSERT_TRUE(s.WaitFor("Key 1  = "));
  s.Send("7");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Key 2  = "));
  s.Keys("Enter");

  // The hot set, picked with the arrows and "+"; 7 is the key, passed over.
  ASSERT_TRUE(s.WaitFor(" Total List "));
  EXPECT_EQ(s.Text(3, 65, 7), " 1  key");
  s.Keys("+", "Right", "+", "Right", "+", "Right", "+", "Right", "+", "Right", "+", "Right",
         "Right", "+", "Right", "+");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Text(13, 60, 18).find("70") != std::string::npos; },
                          "70 possible sets"));
  EXPECT_EQ(s.Text(15, 10, 36), "  1   2   3   4   5   6       8   9 ");
  EXPECT_EQ(s.Text(6, 60, 19), "         8         ");
  EXPECT_EQ(s.Text(12, 60, 18), "Combos of 4 from 6");

  // The number of sets, the table, and the generation.
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Max = 70"));
  s.Send("10");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("None"));
  EXPECT_EQ(s.Text(15, 29, 27), "                        0.1");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kMenuFooter));
  EXPECT_EQ(ReadBytes(dir / "DRW-SIX.DAT"), ExpectedList());

  // "3": the sets three to a row.
  s.Send("3");
  ASSERT_TRUE(s.WaitFor("<ENTER> = Continue"));
  EXPECT_EQ(s.Text(1, 3, 65), std::string(" ") + kDescription + " ");
  EXPECT_EQ(s.Text(2, 3, 32), std::string(" ") + kPool);
  EXPECT_EQ(s.Text(3, 3, 20), std::string(" ") + kKeys);
  for (std::size_t i = 0; i < kSets.size(); ++i) {
    const int row = 7 + static_cast<int>(i / 3);
    const int column = 6 + 23 * static_cast<int>(i % 3);
    EXPECT_EQ(s.Text(row, column, 16), kSets[i] + " ") << "set " << i + 1;
  }
  EXPECT_EQ(s.Text(10, 29, 16), std::string(16, ' '));
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kMenuFooter));

  // "2": the list on paper.
  s.Send("2");
  std::vector<std::string> jobs = JobsWaitedFor(cupsd, 1);
  ASSERT_EQ(jobs.size(), 1u) << PrivateCupsd::ReadFile(cupsd.Root() / "log/error_log");
  EXPECT_EQ(MaskedDateLine(jobs[0]), ExpectedListPrintOut());
  ASSERT_TRUE(s.WaitForGone(" Print list "));
  ASSERT_TRUE(s.WaitFor(kMenuFooter));

  // "4": a typed draw, the tally, and the sets with four or more printed.
  s.Send("4");
  ASSERT_TRUE(s.WaitFor(" Winning Draw Input "));
  for (const char* number : {"1", "2", "5", "7", "9", "30"}) {
    s.Send(number);
    s.Keys("Enter");
  }
  s.Keys("Space");
  ASSERT_TRUE(s.WaitFor("End of Search"));
  EXPECT_EQ(s.Text(16, 10, 3), " 2 ");
  EXPECT_EQ(s.Text(16, 21, 3), " 5 ");
  EXPECT_EQ(s.Text(16, 32, 3), " 3 ");
  EXPECT_EQ(s.Text(16, 44, 3), "___");
  s.Send("y");
  ASSERT_TRUE(s.WaitFor("<Enter> to select"));
  s.Keys("Right", "Right");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Text(13, 31, 4) == "↓↓↓↓"; }, "the marker over four"));
  s.Keys("Enter");
  jobs = JobsWaitedFor(cupsd, 2);
  ASSERT_EQ(jobs.size(), 2u);
  const std::string& checkJob = jobs[0].starts_with("\r\n") ? jobs[1] : jobs[0];
  EXPECT_EQ(checkJob,
            "               Winning number set       Number of matches\r\n"
            "\r\n" +
                std::string(15, ' ') + kSets[1] + std::string(11, ' ') + "  $  $     $  $   \r\n" +
                std::string(15, ' ') + kSets[3] + std::string(11, ' ') + "  $     $  $  $   \r\n" +
                std::string(15, ' ') + kSets[5] + std::string(11, ' ') + "  $     $  $  $   \r\n" +
                "\f");
  ASSERT_TRUE(s.WaitFor(kMenuFooter));

  // "5": the user's screen comes back.
  s.Send("5");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_TRUE(s.Contains(kBefore));
  EXPECT_FALSE(s.Contains(kMenuFooter));
  EXPECT_EQ(ReadBytes(dir / "zlp.dat"), kSettings49);
  EXPECT_EQ(ReadBytes(dir / "DRW-SIX.DAT"), ExpectedList());
}

}  // namespace
