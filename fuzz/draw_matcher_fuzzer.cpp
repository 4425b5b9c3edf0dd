// The set-line positions of the check: the matcher's look-up of a position by
// its two characters must count exactly what comparing the trimmed texts of
// the positions counts, for any line a user may have put into DRW-SIX.DAT and
// any draw the entry screen lets through.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/list_file.h"
#include "wheel/match_search.h"
#include "wheel/set_line.h"

namespace {
// The pairs (position p, entry q), p and q from 1 to D, with equal texts; an
// empty entry never matches.
int PlainCount(const std::string& line, const WinningDraw& draw, int drawSize, std::string& marks) {
  const auto positions = SetPositionViews(line);
  int count = 0;
  marks.clear();
  for (int p = 0; p < drawSize; ++p) {
    int equal = 0;
    for (int q = 0; q < drawSize; ++q) {
      const std::string& entry = draw[static_cast<std::size_t>(q)];
      equal += !entry.empty() && entry == positions[static_cast<std::size_t>(p)];
    }
    for (int i = 0; i < equal; ++i) marks += "  $";
    if (equal == 0) marks += "   ";
    count += equal;
  }
  return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int drawSize = input.ConsumeIntegralInRange(0, 7);
  WinningDraw draw;
  for (auto& entry : draw) entry = input.ConsumeRandomLengthString(4);
  const std::string line = input.ConsumeRemainingBytesAsString();

  const DrawMatcher matcher(draw, drawSize);
  std::string plainMarks;
  const int plain = PlainCount(line, draw, drawSize, plainMarks);
  std::string marks;
  if (matcher.MatchCount(line) != plain) __builtin_trap();
  if (matcher.MatchMarks(line, marks) != plain || marks != plainMarks) __builtin_trap();
  const int level = TallyLevel(plain);
  if (level < 0 || level > 7) __builtin_trap();
  return 0;
}
