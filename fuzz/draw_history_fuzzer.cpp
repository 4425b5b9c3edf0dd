// A file of past draws is whatever a user saved from a lottery's site. Any
// bytes read as one: every line is a draw, the header, a blank line or a
// skipped one; a draw holds drawSize different numbers within 1..pool and
// its line number is real; every text it gives is valid UTF-8; the quick
// reading of common lines reads as the careful one; and each draw tallies
// over a list as a plain count does.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "files/draw_history.h"
#include "files/text_lines.h"
#include "wheel/draw_tally.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int pool = 30 + data[0] % 51;
  const int drawSize = 5 + data[1] % 3;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::istringstream in(text);
  // Now and then the columns named outright, from the first bytes.
  std::optional<std::vector<int>> drawColumns;
  if (data[0] & 0x80)
    drawColumns = std::vector<int>{1 + data[1] % 4, 2 + data[1] % 5, 3, 4, 5, 6, 7};
  const DrawHistory history = ReadDrawHistory(in, pool, drawSize, drawColumns);

  // Lines end at a line feed or at a carriage return alone (counted over for UTF-16).
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  std::vector<LotterySet> sets;
  int last = history.headerLine;
  for (const PastDraw& draw : history.draws) {
    if (draw.line <= 0 || draw.line > lines || draw.line == history.headerLine) __builtin_trap();
    if (static_cast<int>(draw.numbers.size()) != drawSize) __builtin_trap();
    if (draw.Mask().Count() != drawSize) __builtin_trap();  // no number twice
    for (const int n : draw.numbers) {
      if (n < 1 || n > pool) __builtin_trap();
    }
    if (draw.line <= last) __builtin_trap();  // in the order of the file
    if (draw.date && !IsValidUtf8(*draw.date)) __builtin_trap();
    last = draw.line;
    LotterySet set;
    for (const int n : draw.numbers) set.numbers[set.size++] = static_cast<uint8_t>(n);
    sets.push_back(set);
  }
  for (const SkippedLine& skipped : history.skipped) {
    if (skipped.line <= history.headerLine || skipped.line > lines || skipped.reason.empty() ||
        !IsValidUtf8(skipped.reason))
      __builtin_trap();
  }
  // The quick reading of the common lines gives what the careful one alone does.
  {
    std::istringstream quickIn(text), carefulIn(text);
    DrawFileReader quick(quickIn, pool, drawSize, drawColumns);
    DrawFileReader careful(carefulIn, pool, drawSize, drawColumns);
    careful.ReadCarefully();
    PastDraw a, b;
    SkippedLine skippedA, skippedB;
    for (;;) {
      const DrawFileReader::Step stepA = quick.Next(a, skippedA);
      const DrawFileReader::Step stepB = careful.Next(b, skippedB);
      if (stepA != stepB) __builtin_trap();
      if (stepA == DrawFileReader::Step::kDraw &&
          (a.line != b.line || a.date != b.date || a.numbers != b.numbers))
        __builtin_trap();
      if (stepA == DrawFileReader::Step::kSkipped &&
          (skippedA.line != skippedB.line || skippedA.reason != skippedB.reason))
        __builtin_trap();
      if (stepA != DrawFileReader::Step::kDraw && stepA != DrawFileReader::Step::kSkipped) break;
    }
    if (quick.HeaderLine() != careful.HeaderLine() || quick.StopReason() != careful.StopReason())
      __builtin_trap();
  }
  // The draws as a list of their own, each against the others.
  const SetColumns columns(sets);
  for (const LotterySet& draw : sets) {
    MatchTally plain{};
    for (const LotterySet& set : sets)
      ++plain[static_cast<std::size_t>(SharedNumbers(set.Mask(), draw.Mask()))];
    if (columns.Tally(draw.Mask()) != plain) __builtin_trap();
  }
  return 0;
}
