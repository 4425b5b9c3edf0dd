// The list file, the proportions table, the check and the list print-out, each
// compared with a plain brute-force computation of its own on seeded random
// cases. The computations here share nothing with the program but the file
// format: they enumerate every combination, use exact whole-number arithmetic
// and build every text from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "files/list_file.h"
#include "main/screens.h"
#include "platform/keyboard.h"
#include "test_machine.h"

namespace {

using Rng = std::mt19937;

int Pick(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
bool Chance(Rng& rng, int percent) { return Pick(rng, 1, 100) <= percent; }

// ---- Plain arithmetic and texts ----

uint64_t Choose(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  // Pascal's triangle row by row: only additions.
  std::vector<uint64_t> row(static_cast<std::size_t>(n) + 1, 0);
  row[0] = 1;
  for (int i = 1; i <= n; ++i)
    for (int j = i; j >= 1; --j)
      row[static_cast<std::size_t>(j)] += row[static_cast<std::size_t>(j) - 1];
  return row[static_cast<std::size_t>(k)];
}

// The text of a whole number: its sign place (a blank) and the digits.
std::string Txt(long long n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

std::string RightIn(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string LeftIn(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string SetLineOf(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  std::string line;
  for (int n : numbers)
    if (n != 0) line += RightIn(std::to_string(n), 3);
  return line;
}

// A number of sets as typed: whole/den, with den 1, 2 or 4 so that the value is
// exact in a double.
struct Amount {
  long long whole = 1;
  int quarters = 0;  // 0 to 3
  double Value() const { return static_cast<double>(whole) + quarters / 4.0; }
  std::string Typed() const {
    static const char* fractions[] = {"", ".25", ".5", ".75"};
    return std::to_string(whole) + fractions[quarters];
  }
  // Nearest whole number, a half going to the even one.
  long long Nearest() const {
    if (quarters < 2) return whole;
    if (quarters > 2) return whole + 1;
    return whole % 2 == 0 ? whole : whole + 1;
  }
};

// ---- The list file ----

struct ListCase {
  int pool = 49;
  int drawSize = 6;
  std::vector<int> slots;  // key slots, 0 = blank
  std::vector<int> hot;    // ascending
  Amount wanted;
};

// The next k-subset of 1..h in lexicographic order; false after the last.
bool NextCombination(std::vector<int>& combo, int h) {
  const int k = static_cast<int>(combo.size());
  int j = k - 1;
  while (j >= 0 && combo[static_cast<std::size_t>(j)] == h - k + 1 + j) --j;
  if (j < 0) return false;
  ++combo[static_cast<std::size_t>(j)];
  for (int t = j + 1; t < k; ++t)
    combo[static_cast<std::size_t>(t)] = combo[static_cast<std::size_t>(t) - 1] + 1;
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\"\r\n"; }

// The file of a run; one abandoned at a selection holds the `setLimit` sets
// before it.
std::string ReferenceListFile(const ListCase& c, long long setLimit = -1) {
  const int k = c.drawSize - static_cast<int>(c.slots.size());
  const int h = static_cast<int>(c.hot.size());
  const long long possible = static_cast<long long>(Choose(h, k));
  const int realKeys =
      static_cast<int>(std::count_if(c.slots.begin(), c.slots.end(), [](int s) { return s != 0; }));

  std::string file = Quoted("Wheeling " + Txt(c.wanted.whole) + " out of " + Txt(possible) +
                            " possible sets of" + Txt(c.drawSize) + " numbers" +
                            (realKeys > 0 ? " plus" + Txt(realKeys) + " keys." : "."));
  std::string pool = "POOL:  ";
  for (int n : c.hot) pool += Txt(n) + " ";
  file += Quoted(pool);
  if (c.slots.empty()) {
    file += "\r\n";
  } else {
    std::string keyLine = "Key numbers are: ";
    for (int s : c.slots)
      if (s != 0) keyLine += Txt(s);
    file += Quoted(keyLine);
  }

  const long long interval = possible / c.wanted.Nearest();
  const bool whole = c.wanted.quarters == 0;
  std::vector<int> combo(static_cast<std::size_t>(k));
  for (int j = 0; j < k; ++j) combo[static_cast<std::size_t>(j)] = j + 1;
  long long made = 0;
  for (long long number = 1;; ++number) {
    if (number % interval == 0) {
      if (made == setLimit) break;
      std::vector<int> set;
      for (int position : combo) set.push_back(c.hot[static_cast<std::size_t>(position - 1)]);
      set.insert(set.end(), c.slots.begin(), c.slots.end());
      file += Quoted(SetLineOf(set));
      ++made;
      if (whole && made == c.wanted.whole) break;
    }
    if (!NextCombination(combo, h)) break;
  }
  return file;
}

std::vector<int> Distinct(Rng& rng, int count, int pool, const std::vector<int>& avoid) {
  std::vector<int> numbers;
  while (static_cast<int>(numbers.size()) < count) {
    const int n = Pick(rng, 1, pool);
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end() &&
        std::find(avoid.begin(), avoid.end(), n) == avoid.end())
      numbers.push_back(n);
  }
  return numbers;
}

Amount WantedFor(Rng& rng, long long possible, int kind) {
  Amount a;
  switch (kind) {
    case 0:
      a.whole = possible;
      break;
    case 1:
      a.whole = 1;
      break;
    case 2: {  // one that leaves a remainder when there is one to find
      for (int tries = 0; tries < 20; ++tries) {
        a.whole = Pick(rng, 1, static_cast<int>(possible));
        if (possible % a.whole != 0) break;
      }
      break;
    }
    case 3: {  // a divisor
      std::vector<long long> divisors;
      for (long long d = 1; d <= possible; ++d)
        if (possible % d == 0) divisors.push_back(d);
      a.whole =
          divisors[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(divisors.size()) - 1))];
      break;
    }
    default:  // a fraction: the run goes to the end of the combinations
      a.whole = Pick(rng, 1, static_cast<int>(possible) - 1);
      a.quarters = Pick(rng, 1, 3);
      break;
  }
  return a;
}

ListCase RandomListCase(Rng& rng, int index) {
  for (;;) {
    ListCase c;
    c.pool = Pick(rng, 30, 80);
    c.drawSize = Pick(rng, 5, 7);
    const int slotCount = index % 9 == 0 && c.drawSize == 5 ? 4 : Pick(rng, 0, 4);
    for (int s = 0; s < slotCount; ++s) c.slots.push_back(Chance(rng, 35) ? 0 : -1);
    std::vector<int> keys =
        Distinct(rng, static_cast<int>(std::count(c.slots.begin(), c.slots.end(), -1)), c.pool, {});
    for (int& s : c.slots)
      if (s == -1) {
        s = keys.back();
        keys.pop_back();
      }
    const int k = c.drawSize - slotCount;
    std::vector<int> taken(c.slots.begin(), c.slots.end());
    const int h = Pick(rng, k + 1, 20);
    if (Choose(h, k) > 30000) continue;  // keeps the whole run quick
    c.hot = Distinct(rng, h, c.pool, taken);
    std::sort(c.hot.begin(), c.hot.end());
    c.wanted = WantedFor(rng, static_cast<long long>(Choose(h, k)), index % 5);
    return c;
  }
}

ProgramState StateFor(const ListCase& c, Clock& clock) {
  ProgramState state;
  state.poolSize = static_cast<int16_t>(c.pool);
  state.drawSize = static_cast<int16_t>(c.drawSize);
  state.drawSizeText = Txt(c.drawSize);
  state.keySlots = static_cast<int16_t>(c.slots.size());
  for (std::size_t s = 0; s < c.slots.size(); ++s)
    state.KeyNumbers[s] = static_cast<int16_t>(c.slots[s]);
  for (int n : c.hot) {
    state.HotSet[static_cast<std::size_t>(n)] = 1;
    state.hotList.push_back(static_cast<int16_t>(n));
  }
  state.hotCount = static_cast<int16_t>(c.hot.size());
  state.possibleSets = Choose(state.hotCount, state.setSize());
  state.maxSetsText = std::to_string(state.possibleSets);
  state.setsWanted = c.wanted.Value();
  state.runStartTime = clock.Timer();
  return state;
}

std::string Describe(const ListCase& c) {
  std::string text = "draw " + std::to_string(c.drawSize) + " slots";
  for (int s : c.slots) text += " " + std::to_string(s);
  text += " hot";
  for (int n : c.hot) text += " " + std::to_string(n);
  return text + " wanted " + c.wanted.Typed();
}

void ExpectListFile(const ListCase& c) {
  TestMachine m;
  ProgramState state = StateFor(c, m.clock);
  EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu) << Describe(c);
  EXPECT_EQ(m.ReadFile(kListFileName), ReferenceListFile(c)) << Describe(c);
}

TEST(ReferenceListFile, SeededSpreadOfRuns) {
  Rng rng(20261222);
  for (int index = 0; index < 60; ++index) ExpectListFile(RandomListCase(rng, index));
}

TEST(ReferenceListFile, HandPickedCorners) {
  const ListCase cases[] = {
      {49, 6, {}, {3, 7, 12, 15, 21, 30, 33, 41}, {5, 0}},          // interval 5 of 28
      {49, 6, {5, 0, 17}, {3, 7, 12, 21}, {2, 0}},                  // keys and a blank
      {40, 5, {9, 0, 0, 31}, {1, 2, 3, 4, 5, 6, 7}, {7, 0}},        // set size 1, every number
      {40, 5, {0, 0, 0, 0}, {2, 4, 6, 8, 10}, {2, 2}},              // set size 1, all blank, 2.5
      {60, 7, {}, {1, 5, 9, 13, 17, 21, 25, 29, 33, 37}, {12, 2}},  // 12.5 of 120
      {60, 7, {}, {1, 5, 9, 13, 17, 21, 25, 29, 33, 37}, {13, 2}},  // 13.5 of 120
      {80, 7, {80, 79}, {70, 71, 72, 73, 74, 75, 76, 77, 78}, {126, 0}},
  };
  for (const auto& c : cases) ExpectListFile(c);
}

TEST(ReferenceListFile, LargeCountsInTheHeader) {
  // Esc, then Y to the question, at the first selection: only the header lines.
  ListCase c{80, 7, {}, {}, {0, 0}};
  for (int n = 1; n <= 60; ++n) c.hot.push_back(n);
  for (const Amount wanted : {Amount{386206920, 0}, Amount{2000000, 2}}) {
    c.wanted = wanted;
    TestMachine m({keys::kEsc, "Y"});
    ProgramState state = StateFor(c, m.clock);
    EXPECT_EQ(GenerateSets(state, m.machine), Next::MainMenu) << wanted.Typed();
    EXPECT_EQ(m.ReadFile(kListFileName), ReferenceListFile(c, 0)) << wanted.Typed();
  }
}

// ---- The proportions table ----

struct TableCase {
  int drawSize = 6;
  std::vector<int> slots;
  int hotCount = 8;
  Amount wanted;
};

// A cell: "  None" for 0, else one decimal with halves away from zero; a value
// too wide for that picture shows as a whole number.
std::string ReferenceCell(const TableCase& c, int w, int m) {
  const int k = c.drawSize - static_cast<int>(c.slots.size());
  if (w > k) return "  None";
  const uint64_t product = static_cast<uint64_t>(Choose(w, m)) * Choose(c.hotCount - w, k - m);
  if (product == 0) return "  None";
  // value = (4 * whole + quarters) * product / (4 * M)
  const uint64_t num = (static_cast<uint64_t>(c.wanted.whole) * 4 + c.wanted.quarters) * product;
  const uint64_t den = static_cast<uint64_t>(4) * Choose(c.hotCount, k);
  const auto tenths = static_cast<long long>((20 * num + den) / (2 * den));
  if (tenths >= 100000) {
    const auto whole = static_cast<long long>((2 * num + den) / (2 * den));
    return RightIn(std::to_string(whole), 6);
  }
  return RightIn(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), 6);
}

// Rows 15 to 18 from column 29: the cells of row w stand at 29 + 7 * (7 - m).
std::vector<std::string> ReferenceTable(const TableCase& c) {
  std::vector<std::string> rows;
  for (int w = 4; w <= 7; ++w) {
    std::string row(31, ' ');
    for (int m = 4; m <= w; ++m)
      row.replace(static_cast<std::size_t>(7 * (7 - m)), 6, ReferenceCell(c, w, m));
    rows.push_back(row);
  }
  return rows;
}

void ExpectTable(const TableCase& c) {
  TestMachine m;
  ListCase list;
  list.drawSize = c.drawSize;
  list.slots = c.slots;
  for (int n = 1; n <= c.hotCount; ++n) list.hot.push_back(n + 10);
  list.wanted = c.wanted;
  ProgramState state = StateFor(list, m.clock);
  m.Type(c.wanted.Typed() + "\r");
  m.Press({keys::kEsc});
  const std::string about = "draw " + std::to_string(c.drawSize) + " slots " +
                            std::to_string(c.slots.size()) + " hot " + std::to_string(c.hotCount) +
                            " wanted " + c.wanted.Typed();
  EXPECT_EQ(ProportionsScreen(state, m.machine), Next::MainMenu) << about;
  const auto expected = ReferenceTable(c);
  for (int w = 4; w <= 7; ++w)
    EXPECT_EQ(m.Text(11 + w, 29, 31), expected[static_cast<std::size_t>(w - 4)])
        << about << " row of " << w;
}

TEST(ReferenceProportions, SeededTables) {
  Rng rng(4711);
  for (int index = 0; index < 80; ++index) {
    TableCase c;
    c.drawSize = Pick(rng, 5, 7);
    const int slotCount = Pick(rng, 0, c.drawSize - 4);
    for (int s = 0; s < slotCount; ++s) c.slots.push_back(Chance(rng, 50) ? 0 : s + 1);
    const int k = c.drawSize - slotCount;
    c.hotCount = Pick(rng, k + 1, 30);
    const auto possible = static_cast<long long>(Choose(c.hotCount, k));
    if (index % 4 == 0) {
      c.wanted.whole = std::min<long long>(possible, 99999);
    } else {
      c.wanted.whole = Pick(rng, 1, static_cast<int>(std::min<long long>(possible - 1, 99999)));
      c.wanted.quarters = Chance(rng, 25) ? Pick(rng, 1, 3) : 0;
    }
    ExpectTable(c);
  }
}

TEST(ReferenceProportions, RoundingAndWideCells) {
  const TableCase cases[] = {
      {6, {}, 8, {5, 0}},          // the worked example
      {7, {}, 10, {120, 0}},       // every set: 1.0 and 35.0
      {6, {}, 40, {1, 0}},         // tiny cells show 0.0
      {5, {}, 20, {15504, 0}},     // every set of 20: cells over 10,000
      {6, {}, 25, {177100, 0}},    // every set of 25: wide whole numbers
      {6, {}, 26, {2300, 2}},      // a fraction as typed
      {6, {}, 8, {7, 0}},          // 0.25, 0.75 and 3.75: halves go up
      {6, {}, 8, {21, 0}},         // 2.25 and 11.25
      {7, {}, 45, {45379620, 0}},  // every set of 45: four cells of 10,000 and more
      {7, {}, 45, {30000001, 0}},  // wide cells with fractions
      {7, {}, 50, {99884400, 0}},  // the longest entry, a cell of six digits
  };
  for (const auto& c : cases) ExpectTable(c);
}

// ---- The check ----

struct CheckCase {
  int drawSize = 6;
  int pool = 49;
  std::vector<std::string> sets;     // set lines
  std::vector<std::string> entries;  // seven texts as stored; "N" is Space
};

std::vector<std::string> Positions(const std::string& line) {
  std::vector<std::string> positions;
  auto trim = [](std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
  };
  positions.push_back(trim(line.substr(0, std::min<std::size_t>(4, line.size()))));
  for (std::size_t j = 2; j <= 7; ++j) {
    const std::size_t from = 3 * j - 2;
    positions.push_back(from < line.size() ? trim(line.substr(from, 2)) : std::string());
  }
  return positions;
}

// The count of a set and its mark cells: an empty text matches nothing.
int Matches(const CheckCase& c, const std::string& line, std::string* marks = nullptr) {
  const auto positions = Positions(line);
  int count = 0;
  for (int p = 0; p < c.drawSize; ++p) {
    bool hit = false;
    for (int q = 0; q < c.drawSize; ++q) {
      const std::string& entry = c.entries[static_cast<std::size_t>(q)];
      if (!entry.empty() && entry == positions[static_cast<std::size_t>(p)]) {
        ++count;
        hit = true;
        if (marks) *marks += "  $";
      }
    }
    if (marks && !hit) *marks += "   ";
  }
  return count;
}

std::string ReferenceTallyRow(const CheckCase& c) {
  int tally[8] = {};
  for (const auto& set : c.sets) ++tally[Matches(c, set)];
  std::string row = LeftIn(
      "    " + std::string("   ___        ___        ___         ___         ___         ___"), 75);
  const int columns[8] = {0, 0, 10, 21, 32, 44, 56, 68};
  for (int level = 2; level <= 7; ++level)
    if (tally[level] > 0) {
      const std::string figure = Txt(tally[level]) + " ";
      row.replace(static_cast<std::size_t>(columns[level] - 3), figure.size(), figure);
    }
  return row;  // columns 3 to 77
}

std::string ReferenceCheckPrint(const CheckCase& c, int level) {
  const std::string header = "               Winning number set       Number of matches\r\n\r\n";
  if (c.sets.empty()) return "\r\n\f";
  std::string out = header;
  int group = 0;
  int pageLines = 1;
  for (const auto& set : c.sets) {
    std::string marks;
    if (Matches(c, set, &marks) < level) continue;
    if (group > 4) {
      group = 0;
      out += "\r\n";
      ++pageLines;
    }
    ++group;
    out += std::string(15, ' ') + set + std::string(11, ' ') + marks + "\r\n";
    if (++pageLines > 53) {
      pageLines = 1;
      out += "\f" + header;
    }
  }
  return out + "\f";
}

std::string CheckListFile(const std::vector<std::string>& sets) {
  std::string file = Quoted("Wheeling  9 out of  84 possible sets of 6 numbers.") +
                     Quoted("POOL:   1  2  3 ") + "\r\n";
  for (const auto& set : sets) file += Quoted(set);
  return file;
}

CheckCase RandomCheckCase(Rng& rng) {
  CheckCase c;
  c.drawSize = Pick(rng, 5, 7);
  c.pool = Pick(rng, 30, 80);
  std::vector<int> drawn = Distinct(rng, 7, c.pool, {});
  c.entries.clear();
  for (int q = 0; q < 7; ++q) {
    const int n = drawn[static_cast<std::size_t>(q)];
    std::string text = std::to_string(n);
    if (n < 10 && Chance(rng, 15)) text = "0" + text;  // typed with a leading zero
    c.entries.push_back(text);
  }
  const int sixth = Pick(rng, 0, 5);  // entry 6 may be left without a number
  if (sixth == 1) c.entries[5] = "";
  if (sixth == 2) c.entries[5] = "N";
  if (sixth == 3) c.entries[5] = "0";
  if (Chance(rng, 40)) c.entries[6] = "";  // Space at entry 7
  const int count = Chance(rng, 5) ? 0 : Pick(rng, 1, 180);
  for (int s = 0; s < count; ++s) {
    const int size = Pick(rng, 3, 7);
    const int fromDraw = Pick(rng, 0, std::min(size, 7));
    std::vector<int> numbers(drawn.begin(), drawn.end());
    std::shuffle(numbers.begin(), numbers.end(), rng);
    numbers.resize(static_cast<std::size_t>(fromDraw));
    const auto rest = Distinct(rng, size - fromDraw, c.pool, numbers);
    numbers.insert(numbers.end(), rest.begin(), rest.end());
    c.sets.push_back(SetLineOf(numbers));
  }
  return c;
}

std::vector<std::string> EntryKeys(const std::vector<std::string>& entries) {
  std::vector<std::string> keys;
  for (std::size_t q = 0; q < entries.size(); ++q) {
    const std::string& entry = entries[q];
    if (entry == "N" || (q == 6 && entry.empty())) {
      keys.push_back(" ");
      continue;
    }
    for (char ch : entry) keys.emplace_back(1, ch);
    keys.push_back("\r");
  }
  return keys;
}

TEST(ReferenceCheck, SeededTalliesAndPrintOuts) {
  Rng rng(1999);
  for (int index = 0; index < 60; ++index) {
    const CheckCase c = RandomCheckCase(rng);
    const int level = 2 + index % 6;
    TestMachine m;
    m.WriteFile(kListFileName, CheckListFile(c.sets));
    m.Press(EntryKeys(c.entries));
    m.Press({kBarrier, "y"});
    for (int step = 2; step < level; ++step) m.Press({keys::kRight});
    m.Press({"\r", kBarrier, "n"});
    ProgramState checkState;
    checkState.colorOn = 1;
    checkState.poolSize = static_cast<int16_t>(c.pool);
    checkState.drawSizeText = Txt(c.drawSize);
    CheckList(checkState, m.machine);

    std::string about =
        "D " + std::to_string(c.drawSize) + " level " + std::to_string(level) + " draw";
    for (const auto& e : c.entries) about += " [" + e + "]";
    EXPECT_EQ(m.Text(16, 3, 75), ReferenceTallyRow(c)) << about;
    std::string printed;
    for (const auto& job : m.printer.jobs) printed += job;
    EXPECT_EQ(printed, ReferenceCheckPrint(c, level)) << about;
  }
}

TEST(ReferenceCheck, EmptyTextsAndLeadingZerosNeverMatch) {
  CheckCase c;
  c.drawSize = 7;
  c.entries = {"07", "12", "3", "40", "41", "", ""};
  c.sets = {SetLineOf({7, 12, 3}), SetLineOf({3, 12, 40, 41}),
            SetLineOf({3, 12, 40, 41, 44, 45, 46})};
  TestMachine m;
  m.WriteFile(kListFileName, CheckListFile(c.sets));
  m.Press(EntryKeys(c.entries));
  m.Press({kBarrier, "y", "\r"});
  ProgramState checkState;
  checkState.colorOn = 1;
  checkState.poolSize = 49;
  checkState.drawSizeText = " 7";
  CheckList(checkState, m.machine);
  EXPECT_EQ(m.Text(16, 3, 75), ReferenceTallyRow(c));
  ASSERT_EQ(m.printer.jobs.size(), 1u);
  EXPECT_EQ(m.printer.jobs[0], ReferenceCheckPrint(c, 2));
  EXPECT_NE(m.printer.jobs[0].find("  $  $   "),
            std::string::npos);  // 3 and 12 of the first set, not 7
}

// ---- The list print-out ----

// Cut at the blank after character 70 or 69 of the rest, or, where a number
// stands on both, at the blank before that number, so that no number is split.
std::vector<std::string> ReferencePieces(std::string rest) {
  std::vector<std::string> pieces;
  for (int cut = 0; cut < 4; ++cut) {
    if (rest.size() <= 75) {
      pieces.push_back(rest);
      return pieces;
    }
    std::size_t length = 68;
    if (rest[70] == ' ')
      length = 70;
    else if (rest[69] == ' ')
      length = 69;
    pieces.push_back(rest.substr(0, length));
    rest = rest.substr(length + 1);
  }
  return pieces;
}

std::string ClockTextOf(const std::string& time) {
  const int hour = std::stoi(time.substr(0, 2));
  if (hour > 12) return Txt(hour - 12) + time.substr(2, 3) + " p.m.";
  return time.substr(0, 5) + " a.m.";
}

std::string ReferencePrintList(const std::vector<std::string>& headers,
                               const std::vector<std::string>& sets, const std::string& date,
                               const std::string& clock) {
  if (sets.empty()) return "\r\n\f";
  const std::string maker = "                        K y x   S o f t w a r e 's    \r\n";
  const std::string product = "                                Z E L P O     \r\n";
  const std::string dateLine = " " + date + "   " + clock + "\r\n";
  const auto pieces = ReferencePieces(headers[1]);
  auto pieceLine = [&](std::size_t i) {
    return (i == 2 ? LeftIn(pieces[i], 77) : LeftIn(" " + pieces[i], 77)) + "\r\n";
  };
  std::string out = "\r\n" + maker + product + dateLine + "\r\n " + headers[0] + "\r\n\r\n";
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].empty()) out += pieceLine(i);
  out += "\r\n " + headers[2] + "\r\n\r\n";
  int page = 1;
  int onLine = 0;
  int onPage = 0;
  for (const auto& set : sets) {
    ++onLine;
    if (onLine == 1) out += "       " + LeftIn(set, 20);
    if (onLine == 2) out += LeftIn(set, 20);
    if (onLine == 3) {
      out += set + "\r\n\r\n";
      onLine = 0;
    }
    if (++onPage > 65) {
      ++page;
      onPage = 0;
      out += "\f" + std::string(66, ' ') + "Page" + Txt(page) + " \r\n\r\n" + maker + product +
             dateLine + "\r\n " + headers[0] + "\r\n\r\n";
      if (pieces.size() > 1) {
        out += pieceLine(0) + pieceLine(1);
      } else {
        out += LeftIn(" " + headers[1], 77) + "\r\n";
      }
      out += "\r\n " + headers[2] + "\r\n\r\n";
    }
  }
  return out + "\r\n\f";
}

TEST(ReferencePrintList, SeededListsOnPaper) {
  Rng rng(8086);
  for (int index = 0; index < 50; ++index) {
    const int drawSize = Pick(rng, 5, 6);
    const int pool = Pick(rng, 30, 80);
    const int hotCount = Pick(rng, drawSize + 1, std::min(pool - 3, 62));
    std::vector<int> hot = Distinct(rng, hotCount, pool, {});
    std::sort(hot.begin(), hot.end());
    std::string poolLine = "POOL:  ";
    for (int n : hot) poolLine += Txt(n) + " ";
    std::string keyLine;
    if (Chance(rng, 60)) {
      keyLine = "Key numbers are: ";
      for (int n : Distinct(rng, Pick(rng, 0, 3), pool, hot)) keyLine += Txt(n);
    }
    const int setCount =
        index < 8 ? std::vector<int>{0, 1, 3, 4, 65, 66, 67, 133}[static_cast<std::size_t>(index)]
                  : Pick(rng, 0, 200);
    std::vector<std::string> headers = {"Wheeling " + Txt(setCount) + " out of " +
                                            Txt(Pick(rng, setCount, 90000)) + " possible sets of" +
                                            Txt(drawSize) + " numbers.",
                                        poolLine, keyLine};
    std::vector<std::string> sets;
    for (int s = 0; s < setCount; ++s)
      sets.push_back(SetLineOf(Distinct(rng, drawSize - (Chance(rng, 20) ? 1 : 0), pool, {})));

    TestMachine m;
    m.clock.SetTimeOfDay(Pick(rng, 0, 86399));
    std::string file =
        Quoted(headers[0]) + Quoted(headers[1]) + (keyLine.empty() ? "\r\n" : Quoted(keyLine));
    for (const auto& set : sets) file += Quoted(set);
    m.WriteFile(kListFileName, file);
    ProgramState state;
    const std::string clock = ClockTextOf(m.clock.TimeText());
    EXPECT_EQ(PrintList(state, m.machine), Next::MainMenu);
    std::string printed;
    for (const auto& job : m.printer.jobs) printed += job;
    EXPECT_EQ(printed, ReferencePrintList(headers, sets, m.clock.DateText(), clock))
        << "sets " << setCount << " pool " << poolLine << " keys " << keyLine;
  }
}

}  // namespace
