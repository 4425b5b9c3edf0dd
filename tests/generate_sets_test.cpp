#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "disk_syncs.h"
#include "file_size_limit.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "test_machine.h"
#include "video_text.h"

namespace {

// A virtual clock on which every monotonic reading lets `tick` seconds pass,
// so each selection of a run takes time and every look reads the keys.
class TickingClock : public VirtualClock {
 public:
  double Monotonic() override {
    Advance(tick);
    return VirtualClock::Monotonic();
  }
  double tick = 0;
};

struct RunMachine {
  explicit RunMachine(double tick = 0) { clock.tick = tick; }

  std::string Row(int row) const { return RowText(machine.video, 0, row); }
  std::string Text(int row, int column, int length) const {
    return Row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }
  std::string List() const {
    std::ifstream in(dir.Path() / "DRW-SIX.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  ScriptedKeys keys;
  TickingClock clock;
  CapturePrinter printer;
  TempDir dir;
  Machine machine{keys, clock, printer, dir.Path()};
};

uint64_t Choose(int n, int r) {
  uint64_t value = 1;
  for (int t = 1; t <= r; ++t)
    value = value * static_cast<uint64_t>(n - r + t) / static_cast<uint64_t>(t);
  return value;
}

// The state the screens before the run leave behind.
ProgramState Ready(int drawSize, std::vector<int16_t> keys, std::vector<int16_t> hot, double wanted,
                   Clock& clock) {
  ProgramState state;
  state.poolSize = 49;
  state.drawSize = static_cast<int16_t>(drawSize);
  state.keySlots = static_cast<int16_t>(keys.size());
  for (std::size_t n = 0; n < keys.size(); ++n) state.KeyNumbers[n] = keys[n];
  state.hotList = std::move(hot);
  state.hotCount = static_cast<int16_t>(state.hotList.size());
  for (int16_t number : state.hotList) state.HotSet[static_cast<std::size_t>(number)] = 1;
  state.possibleSets = Choose(state.hotCount, state.setSize());
  state.setsWanted = wanted;
  state.runStartTime = clock.Timer();
  return state;
}

ProgramState WorkedExample1(Clock& clock) {
  return Ready(6, {}, {3, 7, 12, 15, 21, 30, 33, 41}, 5, clock);
}

const char* const kWorkedExample1 =
    "\"Wheeling  5 out of  28 possible sets of 6 numbers.\"\r\n"
    "\"POOL:   3  7  12  15  21  30  33  41 \"\r\n"
    "\r\n"
    "\"  3  7 12 15 30 41\"\r\n"
    "\"  3  7 12 30 33 41\"\r\n"
    "\"  3  7 21 30 33 41\"\r\n"
    "\"  3 12 21 30 33 41\"\r\n"
    "\"  7 12 15 30 33 41\"\r\n";

std::vector<std::string> SetLines(const std::string& list) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = list.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(list.substr(from, end - from));
  }
  return std::vector<std::string>(lines.begin() + std::min<std::ptrdiff_t>(3, std::ssize(lines)),
                                  lines.end());
}

TEST(GenerateSets, WorkedExamplesByteForByte) {
  {
    RunMachine m;
    ProgramState state = WorkedExample1(m.clock);
    EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
    EXPECT_EQ(m.List(), kWorkedExample1);
  }
  {
    RunMachine m;
    ProgramState state = Ready(6, {5, 0, 17}, {3, 7, 12, 21}, 2, m.clock);
    EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
    EXPECT_EQ(m.List(),
              "\"Wheeling  2 out of  4 possible sets of 6 numbers plus 2 keys.\"\r\n"
              "\"POOL:   3  7  12  21 \"\r\n"
              "\"Key numbers are:  5 17\"\r\n"
              "\"  3  5  7 17 21\"\r\n"
              "\"  5  7 12 17 21\"\r\n");
  }
}

TEST(GenerateSets, DrawsTheRunScreen) {
  RunMachine m;
  ProgramState state = WorkedExample1(m.clock);
  GenerateSets(state, m.machine);
  EXPECT_EQ(m.Text(9, 12, 59), " Creating all combos of 6  from 6  and selecting a total of");
  EXPECT_EQ(m.Text(10, 11, 15), "\xBA 5  out of 28 ");
  EXPECT_EQ(m.Text(11, 33, 13), " Please wait ");
  EXPECT_EQ(m.Text(25, 1, 16), "  <Esc> = Menu  ");
  EXPECT_EQ(m.machine.video.AttrAt(0, 25, 2), TextAttr(2, 0));
  EXPECT_EQ(m.machine.video.AttrAt(0, 9, 12), TextAttr(14, 4));
  EXPECT_EQ(m.Text(8, 11, 1), "\xC9");
  EXPECT_EQ(m.Text(13, 75, 1), "\xBC");
  EXPECT_EQ(m.Text(12, 15, 26), " Selection countdown  5   ");
  EXPECT_EQ(m.Text(12, 50, 15), " 5 Selected    ");
  // A run of less than a minute shows no estimate.
  EXPECT_EQ(m.Row(14), std::string(80, ' '));
  EXPECT_FALSE(m.machine.console.CursorVisible());
}

TEST(GenerateSets, KeySlotsFillEverySet) {
  struct Case {
    const char* name;
    int drawSize;
    std::vector<int16_t> keys, hot;
    double wanted;
    std::string header1, header3;
    std::vector<std::string> sets;
  } cases[] = {
      {"all blank keys",
       5,
       {0, 0},
       {4, 9, 10, 22},
       4,
       "Wheeling  4 out of  4 possible sets of 5 numbers.",
       "\"Key numbers are: \"",
       {"  4  9 10", "  4  9 22", "  4 10 22", "  9 10 22"}},
      {"one real key",
       5,
       {0, 33},
       {4, 9, 10, 22},
       2,
       "Wheeling  2 out of  4 possible sets of 5 numbers plus 1 keys.",
       "\"Key numbers are:  33\"",
       {"  4  9 22 33", "  9 10 22 33"}},
      {"set size one",
       5,
       {8, 1, 0, 30},
       {12, 40, 41},
       3,
       "Wheeling  3 out of  3 possible sets of 5 numbers plus 3 keys.",
       "\"Key numbers are:  8 1 30\"",
       {"  1  8 12 30", "  1  8 30 40", "  1  8 30 41"}},
  };
  for (const auto& c : cases) {
    RunMachine m;
    ProgramState state = Ready(c.drawSize, c.keys, c.hot, c.wanted, m.clock);
    GenerateSets(state, m.machine);
    const std::string list = m.List();
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "\"" + c.header1 + "\"") << c.name;
    EXPECT_NE(list.find("\r\n" + c.header3 + "\r\n"), std::string::npos) << c.name;
    std::vector<std::string> quoted;
    for (const auto& set : c.sets) quoted.push_back("\"" + set + "\"");
    EXPECT_EQ(SetLines(list), quoted) << c.name;
  }
}

TEST(GenerateSets, AllPossibleSetsInLexicographicOrder) {
  RunMachine m;
  const std::vector<int16_t> hot{2, 5, 11, 19, 23, 47};
  ProgramState state = Ready(6, {14, 9, 0}, hot, 20, m.clock);
  GenerateSets(state, m.machine);
  std::vector<std::string> expected;
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      for (int c = b + 1; c < 6; ++c) {
        std::vector<int16_t> set{hot[a], hot[b], hot[c], 9, 14};
        std::sort(set.begin(), set.end());
        std::string line = "\"";
        for (int16_t n : set) line += (n < 10 ? "  " : " ") + std::to_string(n);
        expected.push_back(line + "\"");
      }
    }
  }
  EXPECT_EQ(SetLines(m.List()), expected);
}

// The selection is every d-th combination in order from the first, d the
// whole part of possible / wanted, so it is not spread over the numbers: the
// figures the README gives.
TEST(GenerateSets, EveryDthCombinationFromTheFirst) {
  struct Case {
    const char* name;
    std::vector<int16_t> keys;
    int hotFrom, hotTo;
    double wanted;
    std::size_t lastTaken;                         // the place in the order of the last set taken
    std::vector<std::pair<int, int>> setsHolding;  // number, sets that hold it
  } cases[] = {
      {"20,000 of 38,760 sets of six",
       {},
       1,
       20,
       20000,
       20000,
       {{1, 11628},
        {13, 5335},
        {14, 5335},
        {15, 5335},
        {16, 5335},
        {17, 5335},
        {18, 5335},
        {19, 5335},
        {20, 5335}}},
      {"500 of 3,060 sets of four hot numbers beside keys 1 and 2",
       {1, 2},
       3,
       20,
       500,
       3000,
       {{1, 500}, {2, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunMachine m;
    std::vector<int16_t> hot;
    for (int n = c.hotFrom; n <= c.hotTo; ++n) hot.push_back(static_cast<int16_t>(n));
    ProgramState state = Ready(6, c.keys, hot, c.wanted, m.clock);
    ASSERT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
    const std::vector<std::string> sets = SetLines(m.List());
    ASSERT_EQ(sets.size(), static_cast<std::size_t>(c.wanted));

    // The combination at the place of the last set taken, counted in order.
    const int size = state.setSize();  // of the hot numbers
    std::vector<int> at(static_cast<std::size_t>(size));
    for (int t = 0; t < size; ++t) at[static_cast<std::size_t>(t)] = t;
    for (std::size_t place = 1; place < c.lastTaken; ++place) {
      int t = size - 1;
      while (at[static_cast<std::size_t>(t)] == static_cast<int>(hot.size()) - size + t) --t;
      ++at[static_cast<std::size_t>(t)];
      for (int u = t + 1; u < size; ++u)
        at[static_cast<std::size_t>(u)] = at[static_cast<std::size_t>(u - 1)] + 1;
    }
    std::vector<int16_t> last(c.keys);
    for (int index : at) last.push_back(hot[static_cast<std::size_t>(index)]);
    std::sort(last.begin(), last.end());
    std::string lastLine = "\"";
    for (int16_t n : last) lastLine += (n < 10 ? "  " : " ") + std::to_string(n);
    EXPECT_EQ(sets.back(), lastLine + "\"");

    for (const auto& [number, holding] : c.setsHolding) {
      const std::string field = (number < 10 ? "  " : " ") + std::to_string(number);
      const auto count = std::count_if(sets.begin(), sets.end(), [&](const std::string& line) {
        for (std::size_t from = 1; from + 3 <= line.size(); from += 3) {
          if (line.compare(from, 3, field) == 0) return true;
        }
        return false;
      });
      EXPECT_EQ(count, holding) << "number " << number;
    }
  }
}

// A fraction never equals the count of sets made, so the run goes on to the
// last combination: 28 combinations, 5.5 rounds to 6, interval 4, 7 sets.
TEST(GenerateSets, FractionalNumberRunsToTheEnd) {
  RunMachine m;
  ProgramState state = WorkedExample1(m.clock);
  state.setsWanted = 5.5;
  EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
  const std::string list = m.List();
  EXPECT_EQ(list.substr(0, list.find("\r\n")),
            "\"Wheeling  5 out of  28 possible sets of 6 numbers.\"");
  EXPECT_EQ(SetLines(list).size(), 7u);
  EXPECT_EQ(SetLines(list).back(), "\" 12 15 21 30 33 41\"");
  EXPECT_EQ(m.Text(10, 12, 15), " 5.5  out of 28");
}

TEST(GenerateSets, EscThenOtherKeysThenNGoesOn) {
  RunMachine m;
  m.keys.Add({keys::kEsc, "x", keys::kUp, "n"});
  ProgramState state = WorkedExample1(m.clock);
  EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
  EXPECT_EQ(m.machine.console.BeepCount(), 2);
  EXPECT_EQ(m.Text(7, 15, 52), std::string(52, ' '));
  EXPECT_EQ(m.machine.video.AttrAt(0, 7, 15), TextAttr(7, 0));
  EXPECT_EQ(m.List(), kWorkedExample1);
}

TEST(GenerateSets, EscThenYKeepsTheSetsSoFar) {
  RunMachine m(0.01);  // every look reads the keys
  std::ofstream(m.dir.Path() / "DRW-SIX.DAT", std::ios::binary) << "\"an older list\"\r\n";
  // Other keys are taken and ignored; the Esc comes at the third selection,
  // which is not written.
  m.keys.Add({"a", "b", keys::kEsc, "y"});
  ProgramState state = WorkedExample1(m.clock);
  EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
  EXPECT_EQ(m.Text(7, 15, 52), " Are you sure you want to return to the menu? (y/n) ");
  const std::string full = kWorkedExample1;
  std::size_t cut = 0;
  for (int line = 0; line < 5; ++line) cut = full.find("\r\n", cut) + 2;
  EXPECT_EQ(m.List(), full.substr(0, cut));
  EXPECT_EQ(m.Files(), std::vector<std::string>{"DRW-SIX.DAT"});
}

// Each monotonic reading lets a minute pass, and a selection reads the clock
// once: selection n comes n minutes into the run, so the second selection is
// the first past a minute.
TEST(GenerateSets, ProjectedTimeInMinutesOrHours) {
  struct Case {
    const char* name;
    ProgramState (*state)(Clock&);
    std::vector<std::string> keys;
    const char* line;
  } cases[] = {
      // 5.6 selections in all; the last estimate, (5.6 - 5) x 5 / 5 = 0.6
      {"minutes", WorkedExample1, {}, " Projected time to complete (in minutes):      0.6    "},
      // every one of 120 selected; after the second, 118 x 2 / 2 = 118 minutes
      {"hours",
       [](Clock& clock) {
         return Ready(6, {0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 120, clock);
       },
       {"a", "b", keys::kEsc, "Y"},
       " Projected time to complete (in hours!):      2.0    "},
  };
  for (const auto& c : cases) {
    RunMachine m(60);
    m.keys.Add(c.keys);
    ProgramState state = c.state(m.clock);
    GenerateSets(state, m.machine);
    EXPECT_EQ(m.Text(14, 15, static_cast<int>(std::string(c.line).size())), c.line) << c.name;
    EXPECT_EQ(m.machine.video.AttrAt(0, 14, 15), TextAttr(15, 0)) << c.name;
    EXPECT_EQ(m.machine.video.AttrAt(0, 14, 60), TextAttr(14, 0)) << c.name;
  }
}

TEST(GenerateSets, QuestionAfterAnEstimateInYellowOnRed) {
  RunMachine m(60);
  m.keys.Add({"a", "b", keys::kEsc, "Y"});
  ProgramState state = WorkedExample1(m.clock);
  GenerateSets(state, m.machine);
  EXPECT_EQ(m.machine.video.AttrAt(0, 7, 16), TextAttr(14, 4));
  EXPECT_EQ(SetLines(m.List()).size(), 2u);
}

// Before any estimate the question takes the colours the maker's logo left.
TEST(GenerateSets, QuestionInTheLogoColoursInBothSchemes) {
  for (int colorOn : {1, 0, 2}) {
    RunMachine m;
    m.keys.Add({keys::kEsc, "y"});
    ProgramState state = WorkedExample1(m.clock);
    state.colorOn = static_cast<int16_t>(colorOn);
    GenerateSets(state, m.machine);
    EXPECT_EQ(m.Text(7, 15, 52), " Are you sure you want to return to the menu? (y/n) ") << colorOn;
    EXPECT_EQ(m.machine.video.AttrAt(0, 7, 15), colorOn == 1 ? TextAttr(15, 7) : TextAttr(0, 7))
        << colorOn;
    EXPECT_EQ(m.machine.video.AttrAt(0, 12, 15), colorOn == 1 ? TextAttr(15, 4) : TextAttr(7, 0))
        << colorOn;
  }
}

TEST(GenerateSets, ListThatCannotBeCreated) {
  RunMachine m;
  m.keys.Add({kBarrier, "x"});
  m.machine.workDir = m.dir.Path() / "gone";
  ProgramState state = WorkedExample1(m.clock);
  EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += m.Row(row);
  EXPECT_NE(screen.find("could not be written"), std::string::npos);
  EXPECT_NE(screen.find("No such file or directory"), std::string::npos);
  EXPECT_TRUE(m.keys.Empty());
}

TEST(GenerateSets, ReadOnlyListIsReportedAndLeftAsItWas) {
  RunMachine m;
  m.keys.Add({kBarrier, "x"});
  const std::string older = "\"an older list\"\r\n";
  std::ofstream(m.dir.Path() / "DRW-SIX.DAT", std::ios::binary) << older;
  std::filesystem::permissions(m.dir.Path() / "DRW-SIX.DAT", std::filesystem::perms(0444));
  ProgramState state = WorkedExample1(m.clock);
  EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu);
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += m.Row(row);
  EXPECT_NE(screen.find("could not be written"), std::string::npos);
  EXPECT_NE(screen.find("Permission denied"), std::string::npos);
  EXPECT_EQ(m.List(), older);
  EXPECT_EQ(m.Files(), std::vector<std::string>{"DRW-SIX.DAT"});
}

// A full disk, made by a file size limit: the run stops with a message, the
// older list is left as it was and no temporary file stays behind.
TEST(GenerateSets, ListThatCannotBeWritten) {
  RunMachine m;
  m.keys.Add({kBarrier, "x"});
  const std::string older = "\"an older list\"\r\n";
  std::ofstream(m.dir.Path() / "DRW-SIX.DAT", std::ios::binary) << older;
  std::vector<int16_t> hot;
  for (int16_t n = 1; n <= 40; ++n) hot.push_back(n);
  ProgramState state = Ready(6, {}, hot, 100000, m.clock);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 64 * 1024;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Next next = GenerateSets(state, m.machine);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(next, Next::MainMenu);
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += m.Row(row);
  EXPECT_NE(screen.find("File too large"), std::string::npos);
  EXPECT_EQ(m.List(), older);
  EXPECT_EQ(m.Files(), std::vector<std::string>{"DRW-SIX.DAT"});
}

// A short list fails at its one write, a long one at the sync of a part
// written earlier: either way the box says why, the older list stays and no
// temporary file is left.
TEST(GenerateSets, AListThatFailsOnTheDiskLeavesTheOlderOne) {
  struct Case {
    const char* name;
    std::size_t hot;
    double wanted;
    bool fullDisk;
    const char* says;
  } cases[] = {
      {"five sets on a full disk", 8, 5, true, "File too large"},
      {"a long list whose earlier part is lost", 40, 100000, false, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunMachine m;
    m.keys.Add({kBarrier, "x"});
    const std::string older = "\"an older list\"\r\n";
    std::ofstream(m.dir.Path() / "DRW-SIX.DAT", std::ios::binary) << older;
    std::vector<int16_t> hot;
    for (int16_t n = 1; n <= static_cast<int16_t>(c.hot); ++n) hot.push_back(n);
    ProgramState state = Ready(6, {}, hot, c.wanted, m.clock);
    Next next{};
    {
      std::optional<FileSizeLimit> full;
      if (c.fullDisk) full.emplace(0);
      // The disk that lost a write says so at the next sync of the file's data.
      const ScopedSyncWatch lost(
          [&c](int, bool dataOnly) { return dataOnly && !c.fullDisk ? EIO : 0; });
      next = GenerateSets(state, m.machine);
    }
    EXPECT_EQ(next, Next::MainMenu);
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += m.Row(row);
    EXPECT_NE(screen.find("could not be written"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.says), std::string::npos) << screen;
    EXPECT_EQ(m.List(), older);
    EXPECT_EQ(m.Files(), std::vector<std::string>{"DRW-SIX.DAT"});
  }
}

}  // namespace
