// The numbers on one set line of a list, read for the command line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "wheel/lottery_set.h"
#include "wheel/number_list.h"
#include "wheel/outcome.h"

// The set of a line as the program writes it, each number right-aligned in
// three characters after a blank ("  3 11 17"), read field by field without
// looking at each character's kind; nothing for any other line, or a number
// outside 1..pool, a repeat or too many, which SetLineReader then names.
[[nodiscard]] std::optional<LotterySet> ReadSetInProgramLayout(std::string_view text, int pool,
                                                               int maxNumbers);

// A set line of another program's list in its common form: whole numbers of
// one to three digits parted by blanks, tabs, commas, semicolons or quotes
// (no cell between two commas, semicolons or tabs left empty),
// each within 1..pool, none twice, 1 to maxNumbers of them, into `numbers`
// in the order of the line. False for any other line, which the careful
// reading of such lists then reads and names.
[[nodiscard]] bool ReadSetInPlainForm(std::string_view text, int pool, int maxNumbers,
                                      std::vector<int>& numbers);

// Reads set line after set line of one lottery without taking memory again.
class SetLineReader {
 public:
  // Each number within 1..pool, none twice, at most maxNumbers of them.
  SetLineReader(int pool, int maxNumbers);
  // The set of a line's text (its quotes already taken off): whole numbers
  // parted by the separators, at least one; the failure says what is wrong
  // ("50 is outside 1..49").
  [[nodiscard]] Outcome<LotterySet> Read(std::string_view text);

 private:
  NumberListReader numbers_;
};
