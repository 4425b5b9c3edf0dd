// The command line's jobs that read and write lines (export, check, history,
// import), each run as zelpo and as a streaming program written for the
// purpose, in turns: both outputs compared byte for byte, the shortest time
// of each, the ratio and the peak memory of each process.
//   bench_line_jobs [--sets N] [--draws N] [--rounds N] [JOB...]
// The sizes are small by default; 10000000 sets or 1000000 draws by hand.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/list_file.h"
#include "random_draw.h"
#include "spawned_run.h"
#include "text/text_forms.h"

namespace {

// The pool size and draw size also stand as literals in the JSON that BaselineExport writes, in
// main's --pool and --draw arguments and in the CSV headers of the fixtures, so a change here has
// to be made there too. The code also leans on their ranges: two 64-bit words hold numbers up to
// 128, and the tallies of eight entries hold at most seven matches.
constexpr int kPool = 49;
constexpr int kDraw = 6;
// The same six numbers are written out in the heading BaselineCheck prints and in main's arguments
// for the check job; if the three part ways, the two outputs no longer agree.
const int kDrawn[] = {3, 11, 17, 25, 38, 44};

// ---- the baselines' machinery: blocks in, one buffer out ----

// The file read 1 MiB at a time, each whole line handed over in place
// (without its line end); the last line may lack one.
template <typename OnLine>
bool EachLine(const char* file, OnLine&& onLine) {
  // The view passed to onLine points into the buffer and lasts only for that call, because the
  // memmove below overwrites it. A false from onLine ends the reading at once and becomes the
  // result, as does a failed open or read. Lines handed over before that have already been acted
  // on.
  const int fd = ::open(file, O_RDONLY);
  if (fd < 0) return false;
  std::vector<char> buffer((1 << 20) + 65536);
  std::size_t kept = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data() + kept, buffer.size() - kept);
    if (got < 0) return ::close(fd), false;
    const std::size_t end = kept + static_cast<std::size_t>(got);
    std::size_t at = 0;
    while (at < end) {
      const void* newline = std::memchr(buffer.data() + at, '\n', end - at);
      if (newline == nullptr) break;
      const std::size_t stop =
          static_cast<std::size_t>(static_cast<const char*>(newline) - buffer.data());
      if (!onLine(std::string_view(buffer.data() + at, stop - at))) return ::close(fd), false;
      at = stop + 1;
    }
    // A read of 0 bytes means the end of the file. What is still in the buffer then is a last line
    // without a line end; an empty rest is not reported as a line.
    if (got == 0) {
      if (at < end && !onLine(std::string_view(buffer.data() + at, end - at))) {
        return ::close(fd), false;
      }
      break;
    }
    // The unfinished line moves to the front and the next read appends to it, so a line cut by a
    // block border is seen whole. With 100 bytes left over, the next read starts at offset 100.
    std::memmove(buffer.data(), buffer.data() + at, end - at);
    kept = end - at;
  }
  ::close(fd);
  return true;
}

// Collects output and writes it in large blocks. A caller takes the pointer from Room, writes
// straight through it and hands the new end to Took. Took leaves fewer than 1 MiB in use, so at
// least 4096 bytes are free after it; nothing checks the size, so a single write between Room and
// Took, or one Put, has to stay within that.
class Out {
 public:
  explicit Out(int fd) : fd_(fd), bytes_((1 << 20) + 4096) {}
  // The last partial block goes out only here or by a call of Flush, so the object has to end
  // before anything relies on the output being complete. The descriptor stays open and belongs to
  // the caller.
  ~Out() { Flush(); }
  char* Room() { return bytes_.data() + used_; }
  void Took(char* end) {
    used_ = static_cast<std::size_t>(end - bytes_.data());
    if (used_ >= (1 << 20)) Flush();
  }
  void Put(std::string_view text) {
    char* at = Room();
    std::memcpy(at, text.data(), text.size());
    Took(at + text.size());
  }
  void Flush() {
    // write may accept only part of the block, so the loop goes on from where it stopped. An error
    // ends the whole process with status 1, so a caller never has to ask whether output failed.
    for (std::size_t at = 0; at < used_;) {
      const ssize_t wrote = ::write(fd_, bytes_.data() + at, used_ - at);
      if (wrote <= 0) std::exit(1);
      at += static_cast<std::size_t>(wrote);
    }
    used_ = 0;
  }

 private:
  int fd_;
  std::vector<char> bytes_;
  std::size_t used_ = 0;
};

// Writes the digits without a terminator and returns the position after them. They come out of the
// division lowest first and are copied in reverse: 305 is stored as 5, 0, 3 and written as 305.
// The do loop runs at least once, so 0 gives one digit, and 24 places are enough for the 20 digits
// of the largest value.
char* PutNumber(char* at, std::uint64_t n) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

// A set line of the list, "  3 11 17" in quotes: its numbers, false for any
// other line, a number outside the pool, a repeat or too many.
struct ParsedSet {
  // The numbers stay in the order of the line. The masks hold the same set as bits: number n is
  // bit n - 1 of low up to 64, and bit n - 65 of high beyond, so matches with a draw can be
  // counted by an AND and a popcount.
  std::uint8_t numbers[8];
  int size = 0;
  std::uint64_t low = 0, high = 0;
};

// On false the set may be half filled and must not be used. A quoted line without a number is
// refused as well, through the size test at the end.
bool ParseSetLine(std::string_view line, ParsedSet& set) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return false;
  set.size = 0;
  set.low = set.high = 0;
  unsigned value = 0;
  bool inNumber = false;
  // The loop runs through the closing quote on purpose: it is the character that ends the last
  // number, so no extra step is needed after the loop.
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') {
      value = value * 10 + static_cast<unsigned>(c - '0');
      inNumber = true;
      // Testing after every digit refuses a long run of digits before the value can overflow.
      if (value > kPool) return false;
      continue;
    }
    if (c != ' ' && c != '"') return false;
    if (inNumber) {
      if (value == 0 || set.size == kDraw) return false;
      const unsigned bit = value - 1;
      std::uint64_t& word = bit < 64 ? set.low : set.high;
      // A bit that is already set means the number came before in this line. Without this test a
      // repeat would add to size but not to the mask, and the two would disagree.
      if ((word >> (bit % 64)) & 1) return false;
      word |= std::uint64_t{1} << (bit % 64);
      set.numbers[set.size++] = static_cast<std::uint8_t>(value);
    }
    value = 0;
    inNumber = false;
  }
  return set.size > 0;
}

// Every set of the list after its three header lines; false for a bad line.
template <typename OnSet>
bool EachSet(const char* file, OnSet&& onSet) {
  // The three header lines are skipped by count, whatever they hold. One ParsedSet is reused for
  // all lines, so onSet has to copy what it wants to keep. A bad line stops the reading after the
  // sets before it were already passed on, so the result has to be checked before totals are used.
  long line = 0;
  ParsedSet set;
  return EachLine(file, [&](std::string_view text) {
    if (++line <= 3) return true;
    if (!ParseSetLine(text, set)) return false;
    onSet(set);
    return true;
  });
}

// Reads the list twice. The first pass checks every line and finds the largest set, which the CSV
// header needs before any row can be written; a bad or empty list therefore ends with 1 before any
// output. The second pass writes.
int BaselineExport(const char* file, bool json) {
  int width = 0;
  long sets = 0;
  if (!EachSet(file,
               [&](const ParsedSet& set) {
                 width = std::max(width, set.size);
                 ++sets;
               }) ||
      sets == 0) {
    return 1;
  }
  Out out(1);
  bool ok = false;
  if (json) {
    out.Put("{\"pool\":49,\"draw\":6,\"sets\":[");
    bool first = true;
    ok = EachSet(file, [&](const ParsedSet& set) {
      char* at = out.Room();
      if (!first) *at++ = ',';
      first = false;
      *at++ = '[';
      for (int i = 0; i < set.size; ++i) {
        if (i > 0) *at++ = ',';
        at = PutNumber(at, set.numbers[i]);
      }
      *at++ = ']';
      out.Took(at);
    });
    out.Put("]}\n");
  } else {
    for (int i = 1; i <= width; ++i) out.Put((i > 1 ? ",n" : "n") + std::to_string(i));
    out.Put("\n");
    ok = EachSet(file, [&](const ParsedSet& set) {
      char* at = out.Room();
      // Each row gets as many fields as the widest set has, with empty ones at the end for a
      // shorter set: with a width of 6, the set 3 11 17 25 becomes "3,11,17,25,,".
      for (int i = 0; i < width; ++i) {
        if (i > 0) *at++ = ',';
        if (i < set.size) at = PutNumber(at, set.numbers[i]);
      }
      *at++ = '\n';
      out.Took(at);
    });
  }
  return ok ? 0 : 1;
}

// "1,000,000" as the program writes a count.
std::string Grouped(long n) {
  std::string digits = std::to_string(n);
  // Commas go in from the right, so an insertion doesn't shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. Stopping above 0 keeps 100000 from getting a comma in
  // front.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

__attribute__((target("popcnt"))) int BaselineCheck(const char* file) {
  std::uint64_t low = 0, high = 0;
  // The draw becomes the same kind of mask pair as a ParsedSet. A set 3 11 17 20 30 40 shares
  // three bits with it and adds one to tally[3].
  for (const int n : kDrawn) (n <= 64 ? low : high) |= std::uint64_t{1} << ((n - 1) % 64);
  long tally[8] = {};
  long sets = 0;
  if (!EachSet(file,
               [&](const ParsedSet& set) {
                 ++tally[std::popcount(set.low & low) + std::popcount(set.high & high)];
                 ++sets;
               }) ||
      sets == 0) {
    return 1;
  }
  std::string name = std::filesystem::path(file).filename().string();
  std::printf("Draw 3 11 17 25 38 44 against %s sets of %s\n\n", Grouped(sets).c_str(),
              name.c_str());
  // All columns share one width: at least 6, else the longest count plus two blanks, so 17650
  // makes it 7. Column 7 stays in the table although a set of six numbers can't reach it, since
  // the output is compared byte for byte.
  int width = 6;
  for (int level = 2; level <= 7; ++level) {
    width = std::max(width, static_cast<int>(std::to_string(tally[level]).size()) + 2);
  }
  std::printf("%-15s", "Numbers matched");
  for (int level = 2; level <= 7; ++level) std::printf("%*d", width, level);
  std::printf("\n%-15s", "Sets");
  for (int level = 2; level <= 7; ++level) std::printf("%*ld", width, tally[level]);
  std::printf("\n");
  return 0;
}

// The sets of the list as masks, and beyond a few hundred of them also as
// bit columns: for each number a bit per set, 64 sets a word.
struct SetMasks {
  std::vector<std::uint64_t> low, high;
  // Zero means that no columns were built, and TallyDraw then compares set by set.
  std::size_t words = 0;
  std::vector<std::uint64_t> columns;  // (number - 1) * words + set / 64
};

bool ReadSetMasks(const char* file, SetMasks& sets) {
  if (!EachSet(file,
               [&](const ParsedSet& set) {
                 sets.low.push_back(set.low);
                 sets.high.push_back(set.high);
               }) ||
      sets.low.empty()) {
    return false;
  }
  // With 300 sets each number gets (300 + 63) / 64 = 5 words. The set at index 70 holding number 3
  // is then bit 6 of word 2 * 5 + 1 = 11. Bits past the last set in the final word stay 0.
  if (sets.low.size() > 256) {
    sets.words = (sets.low.size() + 63) / 64;
    sets.columns.assign(kPool * sets.words, 0);
    for (std::size_t i = 0; i < sets.low.size(); ++i) {
      for (int n = 1; n <= kPool; ++n) {
        const unsigned bit = static_cast<unsigned>(n - 1);
        if (((bit < 64 ? sets.low[i] : sets.high[i]) >> (bit % 64)) & 1) {
          sets.columns[bit * sets.words + i / 64] |= std::uint64_t{1} << (i % 64);
        }
      }
    }
  }
  return true;
}

// Counts how many sets share 0, 1, 2 and so on numbers with one draw. The draw has to hold kDraw
// different numbers within the pool, as ParseDrawLine ensures, and low and high have to be the
// masks of that same draw. The attribute lets std::popcount become the popcnt instruction here,
// which the processor must then have.
__attribute__((target("popcnt"))) void TallyDraw(const SetMasks& sets, const int* draw,
                                                 std::uint64_t low, std::uint64_t high,
                                                 std::int64_t* tally) {
  for (int level = 0; level < 8; ++level) tally[level] = 0;
  if (sets.words == 0) {
    for (std::size_t i = 0; i < sets.low.size(); ++i) {
      ++tally[std::popcount(sets.low[i] & low) + std::popcount(sets.high[i] & high)];
    }
    return;
  }
  std::int64_t counted = 0;
  for (std::size_t w = 0; w < sets.words; ++w) {
    // These three words are a counter of three binary digits for each of 64 sets at once. Each
    // drawn number adds its column of bits, so after the six additions a set's bits in fours, twos
    // and ones spell its number of matches.
    std::uint64_t ones = 0, twos = 0, fours = 0;
    for (int k = 0; k < kDraw; ++k) {
      const std::uint64_t add =
          sets.columns[static_cast<std::size_t>(draw[k] - 1) * sets.words + w];
      // The order matters: carry needs ones as it was before the addition, and fours needs twos as
      // it was before the carry. A set with five matches passes through 001, 010, 011, 100 and
      // ends at 101. No carry out of fours is needed, because the count can't pass 6.
      const std::uint64_t carry = ones & add;
      ones ^= add;
      fours |= twos & carry;
      twos ^= carry;
    }
    for (int level = 1; level <= kDraw; ++level) {
      // Picks the sets whose three digits equal level. For 5, binary 101, that is ones AND NOT
      // twos AND fours.
      const int at = std::popcount((level & 1 ? ones : ~ones) & (level & 2 ? twos : ~twos) &
                                   (level & 4 ? fours : ~fours));
      tally[level] += at;
      counted += at;
    }
  }
  // Level 0 is found by subtraction because the unused bits of the last word also read as no
  // match; a popcount for 0 would count sets that don't exist.
  tally[0] = static_cast<std::int64_t>(sets.low.size()) - counted;
}

// A history line as the fixture writes it, "2024-01-05,12,3,44,9,27,31,8":
// the date, six numbers in the pool and a bonus; false for any other.
bool ParseDrawLine(std::string_view line, std::string_view& date, int* numbers) {
  // The date is a view into the line and lasts no longer than it does. The numbers keep the order
  // they were drawn in, which the JSON output shows. Reading stops after the sixth number, and the
  // bonus doesn't enter the tallies.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  date = line.substr(0, comma);
  std::size_t at = comma + 1;
  std::uint64_t seen[2] = {};
  for (int k = 0; k < kDraw; ++k) {
    int value = 0;
    const std::size_t from = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
      value = value * 10 + (line[at++] - '0');
    // A missing field shows as no digits read. This also covers a line that ends early: at then
    // stands one past the end, the digit loop doesn't run and at equals from.
    if (at == from || value < 1 || value > kPool || (at < line.size() && line[at] != ','))
      return false;
    const unsigned bit = static_cast<unsigned>(value - 1);
    if ((seen[bit / 64] >> (bit % 64)) & 1) return false;
    seen[bit / 64] |= std::uint64_t{1} << (bit % 64);
    numbers[k] = value;
    ++at;
  }
  return true;
}

// Right-aligns n, which must not be negative, in width characters. A number that is wider than
// that is written in full without a blank.
char* PutPadded(char* at, std::int64_t n, int width) {
  char digits[24];
  char* end = PutNumber(digits, static_cast<std::uint64_t>(n));
  for (int pad = width - static_cast<int>(end - digits); pad > 0; --pad) *at++ = ' ';
  std::memcpy(at, digits, static_cast<std::size_t>(end - digits));
  return at + (end - digits);
}

int Width(std::int64_t n) { return static_cast<int>(std::to_string(n).size()); }

// The history of a file of more than one batch of draws (65,536), each date
// ten characters long, as zelpo history lays it out in text or in JSON.
__attribute__((target("popcnt"))) int BaselineHistory(const char* list, const char* history,
                                                      bool json) {
  SetMasks sets;
  if (!ReadSetMasks(list, sets)) return 1;
  const auto setCount = static_cast<std::int64_t>(sets.low.size());
  // No tally of one draw can exceed the number of sets, so this width fits every row before any is
  // counted: 10,000 sets give 5 + 2 = 7, one set gives the minimum of 6.
  const int column = std::max(6, Width(setCount) + 2);
  const int labelWidth = 28;  // the longest summary label
  Out out(1);
  if (json) {
    out.Put("{\"draws\":[");
  } else {
    char* at = out.Room();
    std::memcpy(at, "Line        Date", 16);
    at += 16;
    for (int pad = labelWidth - 16; pad > 0; --pad) *at++ = ' ';
    for (int level = 2; level <= 7; ++level) at = PutPadded(at, level, column);
    *at++ = '\n';
    out.Took(at);
  }
  std::int64_t draws = 0, withSet[8] = {}, best[8] = {}, setsAt[8] = {};
  long line = 0;
  bool ok = EachLine(history, [&](std::string_view text) {
    if (++line == 1) return true;  // the header
    std::string_view date;
    int numbers[kDraw];
    if (!ParseDrawLine(text, date, numbers)) return false;
    std::uint64_t low = 0, high = 0;
    for (const int n : numbers) (n <= 64 ? low : high) |= std::uint64_t{1} << ((n - 1) % 64);
    std::int64_t tally[8];
    TallyDraw(sets, numbers, low, high, tally);
    ++draws;
    int top = 0;
    // Searches from the highest level down and stops at the first one with a set. If no set
    // matches at all, top stays 0 and the draw counts under best[0].
    for (int level = 7; level > 0 && top == 0; --level) top = tally[level] > 0 ? level : 0;
    ++best[top];
    for (int level = 0; level < 8; ++level) {
      // withSet counts the draw once for a level however many sets reached it, while setsAt adds
      // up all those sets. With two sets at level 3, withSet[3] grows by 1 and setsAt[3] by 2.
      withSet[level] += tally[level] > 0;
      setsAt[level] += tally[level];
    }
    char* at = out.Room();
    if (json) {
      if (draws > 1) *at++ = ',';
      std::memcpy(at, "{\"line\":", 8);
      at = PutNumber(at + 8, static_cast<std::uint64_t>(line));
      std::memcpy(at, ",\"date\":\"", 9);
      at += 9;
      std::memcpy(at, date.data(), date.size());
      at += date.size();
      std::memcpy(at, "\",\"numbers\":[", 13);
      at += 13;
      for (int k = 0; k < kDraw; ++k) {
        if (k > 0) *at++ = ',';
        at = PutNumber(at, static_cast<std::uint64_t>(numbers[k]));
      }
      std::memcpy(at, "],\"tally\":[", 11);
      at += 11;
      for (int level = 0; level < 8; ++level) {
        if (level > 0) *at++ = ',';
        at = PutNumber(at, static_cast<std::uint64_t>(tally[level]));
      }
      std::memcpy(at, "]}", 2);
      at += 2;
    } else {
      char* start = at;
      at = PutNumber(at, static_cast<std::uint64_t>(line));
      while (at - start < 12) *at++ = ' ';
      std::memcpy(at, date.data(), date.size());
      at += date.size();
      while (at - start < labelWidth) *at++ = ' ';
      for (int level = 2; level <= 7; ++level) at = PutPadded(at, tally[level], column);
      *at++ = '\n';
    }
    out.Took(at);
    return true;
  });
  // The layout is reproduced only for more than 65,536 draws, so a smaller history is refused
  // rather than compared against a form this code doesn't follow.
  if (!ok || draws <= 65536) return 1;
  if (json) {
    // The list of skipped lines can be written as empty because a line that doesn't parse has
    // already ended the run above.
    std::string tail =
        "],\"skipped\":[],\"summary\":{\"draws\":" + std::to_string(draws) + ",\"best\":[";
    for (int level = 0; level < 8; ++level)
      tail += (level ? "," : "") + std::to_string(best[level]);
    tail += "],\"sets\":[";
    for (int level = 0; level < 8; ++level)
      tail += (level ? "," : "") + std::to_string(setsAt[level]);
    out.Put(tail + "]}}\n");
    return 0;
  }
  // The summary needs a width of its own: its sums run over all draws and can be far longer than
  // the set count that sized the rows above.
  int summaryColumn = std::max(6, Width(setCount) + 2);
  for (const std::int64_t* row : {withSet, best, setsAt}) {
    for (int level = 2; level <= 7; ++level)
      summaryColumn = std::max(summaryColumn, Width(row[level]) + 2);
  }
  const std::string heading = "Over " + GroupedCount(static_cast<std::uint64_t>(draws)) +
                              (draws == 1 ? " draw:" : " draws:");
  const char* labels[] = {"Draws with a set matching", "Draws whose best set matched",
                          "Sets matching, in all"};
  const std::int64_t* rows[] = {withSet, best, setsAt};
  char* at = out.Room();
  *at++ = '\n';
  // Row -1 is the heading, with the levels themselves as its figures; rows 0 to 2 take label and
  // figures from the two arrays, which have to stay in the same order.
  for (int row = -1; row < 3; ++row) {
    const std::string_view label = row < 0 ? std::string_view(heading) : labels[row];
    std::memcpy(at, label.data(), label.size());
    at += label.size();
    for (int pad = labelWidth - static_cast<int>(label.size()); pad > 0; --pad) *at++ = ' ';
    for (int level = 2; level <= 7; ++level) {
      at = PutPadded(at, row < 0 ? level : rows[row][level], summaryColumn);
    }
    *at++ = '\n';
  }
  out.Took(at);
  return 0;
}

// zelpo import's work: the file read and checked whole, then read again and
// written beside the list, synced, renamed over it and the folder synced.
// The list is written as `list` and named as `shown` in the message.
int BaselineImport(const char* file, const char* list, const char* shown) {
  struct Facts {
    long sets = 0;
    std::uint64_t low = 0, high = 0;
    int fewest = 0, most = 0;
  };
  // Both passes go through this one reader, so they accept and refuse exactly the same lines.
  // Blank lines are passed over, a line with a bad number or no number ends the reading, and each
  // set reaches onSet sorted.
  auto read = [&](Facts& facts, auto&& onSet) {
    bool first = true;
    long line = 0;
    return EachLine(file, [&](std::string_view text) {
      ++line;
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
      // Only the first line that isn't blank may be a header, and only if it holds a letter or a
      // byte of 0x80 or above. A first line such as "3 11 17" is therefore read as a set, while
      // letters further down make the reading fail.
      const bool header = first && std::any_of(text.begin(), text.end(), [](char c) {
                            return std::isalpha(static_cast<unsigned char>(c)) ||
                                   static_cast<unsigned char>(c) >= 0x80;
                          });
      first = false;
      if (header) return true;
      std::uint8_t numbers[8];
      int size = 0;
      std::uint64_t seen[2] = {};
      unsigned value = 0;
      bool inNumber = false;
      // One step past the end supplies a blank, which closes a number that ends with the line.
      // Several separators in a row do nothing, so "3, 11" and "3 11" give the same set.
      for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c >= '0' && c <= '9') {
          value = value * 10 + static_cast<unsigned>(c - '0');
          inNumber = true;
          if (value > kPool) return false;
          continue;
        }
        if (c != ' ' && c != '\t' && c != ',' && c != ';' && c != '"') return false;
        if (!inNumber) continue;
        inNumber = false;
        if (value == 0 || size == kDraw) return false;
        const unsigned bit = value - 1;
        if ((seen[bit / 64] >> (bit % 64)) & 1) return false;
        seen[bit / 64] |= std::uint64_t{1} << (bit % 64);
        // Into its place among the few before it.
        int at = size++;
        // Larger numbers move one place up until the new one fits: 17, 3, 11 goes from 17 to 3 17
        // and then to 3 11 17.
        for (; at > 0 && numbers[at - 1] > value; --at) numbers[at] = numbers[at - 1];
        numbers[at] = static_cast<std::uint8_t>(value);
        value = 0;
      }
      if (size == 0) return false;
      facts.low |= seen[0];
      facts.high |= seen[1];
      // The first set has to give the starting value, since the initial 0 would win every
      // std::min.
      facts.fewest = facts.sets == 0 ? size : std::min(facts.fewest, size);
      facts.most = std::max(facts.most, size);
      ++facts.sets;
      onSet(numbers, size);
      return true;
    });
  };
  Facts facts;
  // The count, the sizes and the numbers in use go into the header, ahead of the sets, so a whole
  // pass comes first. Nothing is created on disk unless every line passed it.
  if (!read(facts, [](const std::uint8_t*, int) {}) || facts.sets == 0) return 1;
  const std::string temporary = std::string(list) + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 1;
  const std::string sizes =
      facts.fewest == facts.most
          ? std::to_string(facts.most) + " numbers"
          : std::to_string(facts.fewest) + " to " + std::to_string(facts.most) + " numbers";
  const std::string name = std::filesystem::path(file).filename().string();
  std::string header = "\"Imported " + GroupedCount(static_cast<std::uint64_t>(facts.sets)) +
                       (facts.sets == 1 ? " set of " : " sets of ") + sizes + " from " + name +
                       ".\"\r\n\"POOL:  ";
  for (int n = 1; n <= kPool; ++n) {
    if ((((n <= 64 ? facts.low : facts.high) >> ((n - 1) % 64)) & 1) != 0) {
      header += " " + std::to_string(n) + " ";
    }
  }
  header += "\"\r\n\r\n";
  Facts again;
  {
    // The inner scope makes Out write its last block before the sync and close below; without it
    // the end of the list would be missing from the file when it is synced.
    Out out(fd);
    out.Put(header);
    // The header already states the count from the first pass, so a second pass that finds another
    // number of sets, as when the file changed in between, must not replace the list.
    if (!read(again,
              [&](const std::uint8_t* numbers, int size) {
                char* at = out.Room();
                *at++ = '"';
                for (int i = 0; i < size; ++i) {
                  *at++ = ' ';
                  *at++ = numbers[i] < 10 ? ' ' : static_cast<char>('0' + numbers[i] / 10);
                  *at++ = static_cast<char>('0' + numbers[i] % 10);
                }
                *at++ = '"';
                *at++ = '\r';
                *at++ = '\n';
                out.Took(at);
              }) ||
        again.sets != facts.sets) {
      return 1;
    }
  }
  // The data is synced before the rename, so that the list's name never points to content the disk
  // doesn't hold yet. Until the rename an existing list stays as it was.
  if (::fdatasync(fd) != 0 || ::close(fd) != 0) return 1;
  if (::rename(temporary.c_str(), list) != 0) return 1;
  // The list may be given as a bare name such as base.dat, whose parent path would be empty;
  // making it absolute first yields a folder that can be opened. Syncing that folder makes the
  // rename itself lasting.
  const std::string folder = std::filesystem::absolute(list).parent_path().string();
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd < 0 || ::fsync(folderFd) != 0) return 1;
  ::close(folderFd);
  std::printf("zelpo import: %s %s of %s from %s written to %s.\n",
              GroupedCount(static_cast<std::uint64_t>(facts.sets)).c_str(),
              facts.sets == 1 ? "set" : "sets", sizes.c_str(), file, shown);
  return 0;
}

// ---- the fixtures ----

// A set or a draw of the fixtures, its numbers in ascending order.
std::vector<int> SortedDraw(std::mt19937& random) {
  std::vector<int> numbers = RandomDraw(random, kPool, kDraw);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// A list as the generation writes it.
void WriteList(const std::filesystem::path& path, long sets) {
  // The first three lines written match the three that EachSet skips. The fixed seed starts each
  // run from the same random sequence. A set takes three characters for each number, "  3 11", so
  // six need 18 of the 32 in line.
  ListWriter writer(path);
  writer.WriteQuoted(" Wheeling  49 numbers");
  writer.WriteQuoted("POOL:   1  2  3");
  writer.WriteEmpty();
  std::mt19937 random(7);
  char line[32];
  for (long i = 0; i < sets; ++i) {
    int length = 0;
    for (const int n : SortedDraw(random)) length += std::snprintf(line + length, 8, "%3d", n);
    writer.WriteQuoted(std::string_view(line, static_cast<std::size_t>(length)));
  }
  if (!writer.Commit()) std::exit(1);
}

// The past draws as a lottery publishes them: a header by name, a date, the
// numbers in the order drawn and a bonus.
void WriteHistory(const std::filesystem::path& path, long draws) {
  std::ofstream file(path, std::ios::binary);
  file << "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\r\n";
  std::mt19937 random(11);
  std::string line;
  for (long d = 0; d < draws; ++d) {
    std::vector<int> numbers = SortedDraw(random);
    std::shuffle(numbers.begin(), numbers.end(), random);
    char date[16];
    // Days stop at 28 so that every month is valid, and 336 is 12 months of 28 days. Draw 400
    // becomes year 2001, month 14 % 12 + 1 = 3 and day 9: 2001-03-09. The year stays between 2000
    // and 2999, which keeps the date at the ten characters BaselineHistory counts on; dates repeat
    // after 336,000 draws.
    std::snprintf(date, sizeof date, "%04ld-%02ld-%02ld", 2000 + d / 336 % 1000, 1 + d / 28 % 12,
                  1 + d % 28);
    line = date;
    for (const int n : numbers) line += "," + std::to_string(n);
    line += "," + std::to_string(1 + random() % kPool) + "\r\n";
    file << line;
  }
  if (!file.flush()) std::exit(1);
}

// The sets of a list as another program gives them: CSV under a header,
// or plain text parted by blanks.
void WriteForeignList(const std::filesystem::path& path, long sets, bool csv) {
  std::ofstream file(path, std::ios::binary);
  if (csv) file << "n1,n2,n3,n4,n5,n6\n";
  std::mt19937 random(13);
  std::string line;
  for (long i = 0; i < sets; ++i) {
    line.clear();
    for (const int n : SortedDraw(random)) {
      if (!line.empty()) line += csv ? "," : " ";
      line += std::to_string(n);
    }
    line += '\n';
    file << line;
  }
  if (!file.flush()) std::exit(1);
}

// ---- the runs ----

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::ifstream one(a, std::ios::binary), two(b, std::ios::binary);
  // With both ends given, std::equal also returns false when one file is only the beginning of the
  // other.
  return std::equal(std::istreambuf_iterator<char>(one), {}, std::istreambuf_iterator<char>(two),
                    {});
}

// The two command lines start with the program to run. Place 2 of the baseline's is the job name
// that main compares with the names asked for, so it has to stay there.
struct Job {
  std::string name;
  std::string size;
  std::vector<std::string> ours;
  std::vector<std::string> baseline;
  // Files each writes besides its output, compared too.
  std::string ourFile, baseFile;
};

void Compare(const Job& job, int rounds, const std::filesystem::path& folder) {
  const auto ourOutput = folder / "ours.out", baseOutput = folder / "baseline.out";
  SpawnedRun best{1e9, 0}, bestBase{1e9, 0};
  // Baseline and zelpo alternate, so a slow spell of the machine is likely to touch both. The
  // shortest time is kept as the one least disturbed, but the largest memory peak. A negative time
  // stands for a failed run and ends the job without a result.
  for (int round = 0; round < rounds; ++round) {
    const SpawnedRun base = RunProcess(job.baseline, baseOutput, folder);
    const SpawnedRun our = RunProcess(job.ours, ourOutput, folder);
    if (base.seconds < 0 || our.seconds < 0) {
      std::printf("%-22s %-14s failed (%s)\n", job.name.c_str(), job.size.c_str(),
                  our.seconds < 0 ? "zelpo" : "baseline");
      return;
    }
    best.seconds = std::min(best.seconds, our.seconds);
    bestBase.seconds = std::min(bestBase.seconds, base.seconds);
    best.peakKilobytes = std::max(best.peakKilobytes, our.peakKilobytes);
    bestBase.peakKilobytes = std::max(bestBase.peakKilobytes, base.peakKilobytes);
  }
  const bool same = SameBytes(ourOutput, baseOutput) &&
                    (job.ourFile.empty() || SameBytes(folder / job.ourFile, folder / job.baseFile));
  std::printf("%-22s %-14s zelpo %8.3f s %7.1f MB   baseline %8.3f s %7.1f MB   ratio %5.2f%s\n",
              job.name.c_str(), job.size.c_str(), best.seconds,
              static_cast<double>(best.peakKilobytes) / 1024, bestBase.seconds,
              static_cast<double>(bestBase.peakKilobytes) / 1024, best.seconds / bestBase.seconds,
              same ? "" : "   OUTPUTS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
  // args leaves out the program name, so args[i] is argv[i + 1]: args.size() >= 4 is what makes
  // argv[4] usable below.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The baselines as processes of their own, so that their memory is their own.
  if (args.size() >= 3 && args[0] == "--baseline") {
    const std::string& job = args[1];
    const char* file = argv[3];
    if (job == "export-csv") return BaselineExport(file, false);
    if (job == "export-json") return BaselineExport(file, true);
    if (job == "check") return BaselineCheck(file);
    if (args.size() >= 5 && job.starts_with("import"))
      return BaselineImport(file, argv[4], argv[5]);
    if (args.size() >= 4 && job == "history-text") return BaselineHistory(file, argv[4], false);
    if (args.size() >= 4 && job == "history-json") return BaselineHistory(file, argv[4], true);
    return 2;
  }
  long sets = 100'000;
  // BaselineHistory refuses 65,536 draws or fewer, so a --draws value that small makes the history
  // jobs report a failure.
  long draws = 100'000;  // more than one batch of the history's
  int rounds = 5;
  std::vector<std::string> wanted;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sets" && i + 1 < args.size()) {
      sets = std::stol(args[++i]);
    } else if (args[i] == "--draws" && i + 1 < args.size()) {
      draws = std::stol(args[++i]);
    } else if (args[i] == "--rounds" && i + 1 < args.size()) {
      rounds = std::stoi(args[++i]);
    } else {
      // Any other word is taken as a job to run, by its baseline name such as export-csv.
      wanted.push_back(args[i]);
    }
  }
  // The process number in the name keeps runs at the same time out of each other's files.
  const auto folder =
      std::filesystem::temp_directory_path() / ("bench-line-jobs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string list = (folder / "sets.dat").string();
  WriteList(list, sets);
  const std::string one = (folder / "one.dat").string(), wide = (folder / "wide.dat").string();
  const std::string past = (folder / "draws.csv").string();
  WriteList(one, 1);
  WriteList(wide, 10'000);
  WriteHistory(past, draws);
  WriteForeignList(folder / "sets.txt", sets, false);
  WriteForeignList(folder / "sets.csv", sets, true);
  const std::string drawSize = std::to_string(draws) + " draws";
  // An absolute path, so the program can start itself as a baseline from whatever folder the child
  // runs in.
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const std::string setSize = std::to_string(sets) + " sets";
  auto zelpo = [&](std::vector<std::string> words, const std::string& from) {
    words.insert(words.begin(), ZELPO_BINARY);
    for (const char* word : {"--list", from.c_str(), "--pool", "49", "--draw", "6"}) {
      words.push_back(word);
    }
    return words;
  };
  std::vector<Job> jobs = {
      {"export --csv",
       setSize,
       zelpo({"export", "--csv"}, list),
       {self, "--baseline", "export-csv", list},
       "",
       ""},
      {"export --json",
       setSize,
       zelpo({"export", "--json"}, list),
       {self, "--baseline", "export-json", list},
       "",
       ""},
      {"check",
       setSize,
       zelpo({"check", "3", "11", "17", "25", "38", "44"}, list),
       {self, "--baseline", "check", list},
       "",
       ""},
      {"history, 1 set",
       drawSize,
       zelpo({"history", past}, one),
       {self, "--baseline", "history-text", one, past},
       "",
       ""},
      {"history --json, 1 set",
       drawSize,
       zelpo({"history", "--json", past}, one),
       {self, "--baseline", "history-json", one, past},
       "",
       ""},
      {"history, 10,000 sets",
       drawSize,
       zelpo({"history", past}, wide),
       {self, "--baseline", "history-text", wide, past},
       "",
       ""},
      {"import plain text",
       setSize,
       {ZELPO_BINARY, "import", "sets.txt", "--list", "out.dat", "--pool", "49", "--draw", "6"},
       {self, "--baseline", "import-text", "sets.txt", "base.dat", "out.dat"},
       "out.dat",
       "base.dat"},
      {"import CSV",
       setSize,
       {ZELPO_BINARY, "import", "sets.csv", "--list", "out.dat", "--pool", "49", "--draw", "6"},
       {self, "--baseline", "import-csv", "sets.csv", "base.dat", "out.dat"},
       "out.dat",
       "base.dat"},
  };
  std::printf("shortest of %d runs in turn, each a process of its own\n", rounds);
  for (const Job& job : jobs) {
    // Without names every job runs. One name can select several: history-text stands for the run
    // with 1 set and the one with 10,000.
    if (wanted.empty() ||
        std::find(wanted.begin(), wanted.end(), job.baseline[2]) != wanted.end()) {
      Compare(job, rounds, folder);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
