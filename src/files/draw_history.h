// A file of past draws as lotteries publish them and players keep them: one
// draw a line, its fields separated by commas, semicolons, tabs or blanks,
// perhaps quoted, perhaps with a date and bonus numbers, perhaps a header.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheel/lottery_set.h"

struct PastDraw {
  int line = 0;                     // the file's line number, from 1
  std::optional<std::string> date;  // the first field holding "-", "/" or "."
  std::vector<int> numbers;         // in the order of the line
  NumberMask Mask() const {
    NumberMask mask;
    for (int n : numbers) mask.Add(n);
    return mask;
  }
};

struct SkippedLine {
  int line = 0;
  std::string reason;  // "holds only 4 numbers within 1..49"
};

struct DrawHistory {
  std::vector<PastDraw> draws;
  std::vector<SkippedLine> skipped;
  int headerLine = 0;  // the line taken as the header, 0 when none
};

// The draw of one line's text: its first drawSize whole numbers within
// 1..pool; on failure the reason, and `draw` holds what was read.
std::optional<std::string> ReadDrawLine(std::string_view text, int pool, int drawSize,
                                        PastDraw& draw);

// Every line of the file: a byte-order mark and Windows line ends are taken
// off, blank lines pass unremarked, a first line holding no draw is the
// header, and every other line holding no draw is skipped with its reason.
DrawHistory ReadDrawHistory(std::istream& in, int pool, int drawSize);
