// Files a user may have edited, or a disk may have damaged, taken by whole
// screens: nothing crashes, nothing waits for a key a user would not type,
// nothing is drawn outside the visible page or scrolls it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "files/list_file.h"
#include "list_fixture.h"
#include "main/screens.h"
#include "main/state_settings.h"
#include "test_machine.h"
#include "text/text_forms.h"

namespace {

std::string HiddenPages(const VideoMemory& video) {
  const auto* bytes = reinterpret_cast<const char*>(video.Data());
  return std::string(bytes + VideoMemory::kPageBytes,
                     VideoMemory::kBytes - VideoMemory::kPageBytes);
}

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

const std::string kHeaders = ListText(kDescription, kShortPool, "", {});

struct DamagedList {
  const char* name;
  std::string content;
};

std::vector<DamagedList> DamagedLists() {
  return {
      {"empty file", ""},
      {"one byte, no line end", "\""},
      {"headers cut in the middle", "\"Wheeling  5 out of  28 possi"},
      {"no line ends at all", Repeat("\"  3  7 12 15 30 41\"", 5000)},
      {"one line of two megabytes", kHeaders + "\"" + Repeat("  3", 700000) + "\"\r\n"},
      {"pool line of a megabyte without blanks",
       ListText(kDescription, Repeat("7", 1 << 20), "", Sets(3))},
      {"pool line of a thousand numbers",
       ListText(kDescription, PoolLine(Range(1, 1000)), "Key numbers are:  5", Sets(3))},
      {"a million blank lines", kHeaders + Repeat("\r\n", 1000000)},
      {"NUL bytes", kHeaders + Repeat(std::string("\"\0\0 3\0 7\"\r\n", 11), 200)},
      {"quotes and commas",
       kHeaders + Repeat("\",,\"\"\",\"  3,  7\",12\r\n\"\"\"\r\n,,,,\r\n", 300)},
      {"carriage returns only", Repeat("\"  3  7 12 15 30 41\"\r", 3000)},
      {"bytes of every value", kHeaders +
                                   [] {
                                     std::string all;
                                     for (int i = 0; i < 256 * 8; ++i)
                                       all += static_cast<char>(i * 37 % 256);
                                     return all;
                                   }()},
      {"set lines of every width",
       kHeaders +
           [] {
             std::string lines;
             for (int width = 0; width < 90; ++width)
               lines += "\"" + Repeat(" 12", static_cast<std::size_t>(width)) + "\"\r\n";
             return lines;
           }()},
  };
}

// Enter at every " - More - " of the first forty screens, then Esc; an Enter
// after it for a view whose end prompt comes at the forty-first.
std::vector<std::string> ViewKeys() {
  std::vector<std::string> script;
  for (int i = 0; i < 40; ++i) script.insert(script.end(), {kBarrier, keys::kEnter});
  script.insert(script.end(), {kBarrier, keys::kEsc, kBarrier, keys::kEnter});
  return script;
}

}  // namespace

TEST(DamagedList, ViewDrawsOnlyInsideTheScreen) {
  for (const auto& list : DamagedLists()) {
    for (int16_t colorOn : {int16_t{1}, int16_t{0}}) {
      TestMachine t(ViewKeys());
      t.WriteFile(kListFileName, list.content);
      const std::string hidden = HiddenPages(t.machine.video);
      ProgramState state;
      state.colorOn = colorOn;
      ASSERT_NO_THROW(EXPECT_EQ(ViewList(state, t.machine), Next::MainMenu)) << list.name;
      EXPECT_EQ(HiddenPages(t.machine.video), hidden) << list.name;
      // Every text of the view starts at column 3 or further right: anything
      // in the first two columns came from a line that wrapped or a scroll.
      for (int row = 1; row <= 24; ++row)
        EXPECT_EQ(t.Text(row, 1, 2), "  ") << list.name << " row " << row;
    }
  }
}

TEST(DamagedList, PrintOutEndsWithItsPageEnd) {
  for (const auto& list : DamagedLists()) {
    TestMachine t;
    t.WriteFile(kListFileName, list.content);
    ProgramState state;
    ASSERT_NO_THROW(EXPECT_EQ(PrintList(state, t.machine), Next::MainMenu)) << list.name;
    ASSERT_EQ(t.printer.jobs.size(), 1u) << list.name;
    const std::string& job = t.printer.jobs[0];
    EXPECT_EQ(job.substr(job.size() - 3), "\r\n\f") << list.name;
  }
}

TEST(DamagedList, CheckSearchesToTheEndAndPrints) {
  for (const auto& list : DamagedLists()) {
    // A draw of six, then "Y", the lowest level, and "N" when a list without
    // sets asks again.
    TestMachine t({"3",  "\r", "7", "\r", "1", "2",      "\r", "1",      "5",  "\r",     "3", "0",
                   "\r", "4",  "1", "\r", " ", kBarrier, "Y",  kBarrier, "\r", kBarrier, "N"});
    t.WriteFile(kListFileName, list.content);
    const std::string hidden = HiddenPages(t.machine.video);
    ProgramState checkState;
    checkState.colorOn = 1;
    checkState.poolSize = 49;
    checkState.drawSizeText = " 6";
    ASSERT_NO_THROW(CheckList(checkState, t.machine)) << list.name;
    EXPECT_EQ(HiddenPages(t.machine.video), hidden) << list.name;
    // The "Y" printed the sets at the level: one job, its page ended.
    // The "Y" prints the sets at the level once the check has come past the
    // three header lines: one job, its page ended; a list that ends before
    // them has nothing to print.
    std::size_t lineEnds = 0;
    for (std::size_t at = list.content.find("\r\n"); at != std::string::npos;
         at = list.content.find("\r\n", at + 2))
      ++lineEnds;
    ASSERT_EQ(t.printer.jobs.size(), lineEnds >= 3 ? 1u : 0u) << list.name;
    for (const auto& job : t.printer.jobs) EXPECT_EQ(job.back(), '\f') << list.name;
  }
}

TEST(DamagedList, SetsThatMatchAreTalliedAmongTheDamage) {
  // The good sets among damaged lines still count: two sets of six, the
  // second with junk after its closing quote.
  TestMachine t({"3", "\r", "7", "\r", "1", "2", "\r", "1", "5", "\r", "3", "0", "\r", "4", "1",
                 "\r", " ", kBarrier, "N"});
  t.WriteFile(kListFileName, kHeaders + std::string("\"\0\0\",\r\n", 7) +
                                 "\"  3  7 12 15 30 41\"\r\n" + Repeat("x", 100000) +
                                 "\r\n\"  3  7 12 15 30 41\",\"x\"\r\n");
  ProgramState checkState;
  checkState.colorOn = 1;
  checkState.poolSize = 49;
  checkState.drawSizeText = " 6";
  CheckList(checkState, t.machine);
  EXPECT_EQ(t.Text(16, 56, 3), " 2 ") << "level six";
}

// The resident memory of this process, in kilobytes.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

TEST(DamagedList, AFileWithoutLineEndsIsReadInTheReadersOwnRoom) {
  // 256 MB of NUL bytes (a sparse file, no room on the disk): one line, of
  // which only the start is kept, while the reader holds its buffer alone.
  TempDir dir;
  const auto file = dir.Path() / kListFileName;
  std::ofstream(file, std::ios::binary).put('"');
  std::filesystem::resize_file(file, std::uintmax_t{256} << 20);
  const long before = ResidentKilobytes();
  ListReader reader(file);
  std::string text;
  ASSERT_TRUE(reader.ReadLine(text));
  EXPECT_EQ(text.size(), 65535u) << "the start of the line, without its opening quote";
  EXPECT_LT(ResidentKilobytes() - before, 32 * 1024);
  EXPECT_FALSE(reader.ReadLine(text));
}

// ---- Settings ----

TEST(DamagedSettings, NumbersBeyondAnyCountReadAsNotSet) {
  // 1E400 is beyond a double: the pool size is not set and the scheme is
  // monochrome, rather than a conversion of infinity.
  TestMachine t;
  t.WriteFile(kSettingsFileName, "\"1E400\",\" 6\",\"\",\"1D999\",\"\",\"\"\r\n");
  ProgramState state;
  ASSERT_TRUE(ReadSettings(state, t.dir.Path()));
  EXPECT_EQ(state.poolSize, 0);
  EXPECT_EQ(state.colorOn, 0);

  const double huge = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RoundToWhole(huge), std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundToWhole(-huge), std::numeric_limits<long long>::min());
  EXPECT_EQ(RoundToWhole(1e300), std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundToWhole(std::nan("")), 0);
  EXPECT_EQ(RoundToWhole(-0x1p63), std::numeric_limits<long long>::min());
}

TEST(DamagedSettings, ADeviceIsNoSettingsFileAndIsNotWrittenOver) {
  TestMachine t;
  std::filesystem::create_symlink("/dev/zero", t.File(kSettingsFileName));
  ProgramState state;
  EXPECT_FALSE(ReadSettings(state, t.dir.Path())) << "a device would never end";
  // Nor are the settings written there: neither the device nor the link to it
  // is replaced, whoever runs the program.
  state.poolSize = 49;
  EXPECT_FALSE(WriteSettings(state, t.dir.Path()));
  EXPECT_TRUE(std::filesystem::is_symlink(t.File(kSettingsFileName)));
  EXPECT_EQ(std::filesystem::read_symlink(t.File(kSettingsFileName)), "/dev/zero");
}

TEST(DamagedSettings, TheProgramStartsShowsTheMenuAndQuits) {
  const std::vector<DamagedList> files = {
      {"empty file", ""},
      {"numbers beyond any count", "\"1E400\",\"1E400\",\"\",\"-1E400\",\"\",\"\"\r\n"},
      {"a million blank lines", Repeat("\r\n", 1000000)},
      {"NUL bytes", std::string("\"\0 49\",\0\"6\",\0\r\n", 15)},
      {"one field of a megabyte",
       "\" 49\",\" 6\",\"" + Repeat("a", 1 << 20) + "\",\" 1\",\"\",\"\"\r\n"},
      {"quotes and commas only", Repeat("\",", 5000)},
      {"no line end, unquoted", " 49, 7, x, 1, y, z"},
  };
  for (const auto& file : files) {
    // Enter skips the intro; Esc leaves the question of an unset pool size
    // (and beeps at the menu otherwise); Space writes the settings back; "5" quits.
    TestMachine t({keys::kEnter, kBarrier, keys::kEsc, kBarrier, keys::kSpace, kBarrier, "5"});
    t.WriteFile(kSettingsFileName, file.content);
    const std::string hidden = HiddenPages(t.machine.video);
    ProgramState state;
    ASSERT_NO_THROW(EXPECT_EQ(RunZelpo(state, t.machine), 0)) << file.name;
    EXPECT_EQ(HiddenPages(t.machine.video), hidden) << file.name;
    ProgramState after;
    ASSERT_TRUE(ReadSettings(after, t.dir.Path())) << file.name;
    EXPECT_EQ(after.poolSize, state.poolSize) << file.name;
    EXPECT_TRUE(after.drawSize >= 5 && after.drawSize <= 7) << file.name;
  }
}

// ---- Typed input ----

TEST(UnsetPool, TheGridHasNothingToChooseAndNoAverage) {
  // Esc at the first question leaves the pool at 0; "1" on the menu still
  // opens the grid, which must neither take a number nor divide by nothing.
  TestMachine t({"+", "\r", keys::kEsc});
  ProgramState state;
  state.poolSize = 0;
  EXPECT_EQ(HotSetScreen(state, t.machine), Next::MainMenu);
  EXPECT_EQ(state.hotCount, 0);
  EXPECT_EQ(state.poolAverage, 0.0f);
  EXPECT_EQ(t.Beeps(), 2) << "\"+\" and Enter";
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t.Row(row).find("nan"), std::string::npos) << row;
}
