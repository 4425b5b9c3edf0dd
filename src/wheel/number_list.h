// Numbers as people write them, on the command line or on a line of a file:
// whole numbers in digits parted by blanks (or commas and semicolons where
// the caller takes them), and ranges like 1-20 where the caller takes them.
// Every reader of numbers in a list or a field comes here, so that a fault
// reads the same wherever it is found; an option of one number, which may
// lie far beyond any list's (--seconds), is checked by WholeNumberFrom in
// commands/subcommand_rules.h.
#pragma once

#include <bitset>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wheel/outcome.h"

// What parts the numbers typed on the command line: "3 7 12", "3,7,12".
inline constexpr std::string_view kTypedSeparators = " ,";

// The largest number the reader keeps track of: above any pool, and room for
// the columns of a wide results file.
inline constexpr int kHighestListNumber = 999;

struct NumberListRules {
  int highest = kHighestListNumber;  // each number within 1..highest
  std::size_t most = std::numeric_limits<std::size_t>::max();
  // What a number past the most is told: "a draw has 6".
  std::string limit;
  bool ranges = false;  // "1-20" stands for every number from 1 to 20
  std::string_view separators = " \t";

  // NumberListRules::Within(49).AtMost(6, "a draw has 6").WithRanges()
  [[nodiscard]] static NumberListRules Within(int highest) {
    NumberListRules rules;
    rules.highest = highest;
    return rules;
  }
  [[nodiscard]] NumberListRules AtMost(std::size_t count, std::string limitText) const {
    NumberListRules rules = *this;
    rules.most = count;
    rules.limit = std::move(limitText);
    return rules;
  }
  [[nodiscard]] NumberListRules WithRanges() const {
    NumberListRules rules = *this;
    rules.ranges = true;
    return rules;
  }
  [[nodiscard]] NumberListRules PartedBy(std::string_view separatorChars) const {
    NumberListRules rules = *this;
    rules.separators = separatorChars;
    return rules;
  }
};

// The value of a text of digits only (leading zeros allowed, no sign, point
// or blank), capped so that a long one cannot overflow; nullopt for anything
// else.
[[nodiscard]] std::optional<int> WholeNumber(std::string_view text);

// Reads numbers text by text into one list, so that a repeat or a number too
// many is found across the texts. Kept and Reset between lines, it reads
// line after line without taking memory again.
class NumberListReader {
 public:
  explicit NumberListReader(NumberListRules rules);

  // The numbers of a text added to the list; the failure names the first
  // fault ("50 is outside 1..49"), the numbers before it kept.
  [[nodiscard]] Completion Read(std::string_view text);
  // A failure when no number was read at all.
  [[nodiscard]] Completion NotEmpty() const;
  const std::vector<int>& Numbers() const { return numbers_; }
  void Reset();

 private:
  [[nodiscard]] Completion Add(int number, std::string_view word);

  NumberListRules rules_;
  std::vector<int> numbers_;
  std::bitset<kHighestListNumber + 1> seen_;
};

// The numbers of one text, in the order given, at least one of them.
[[nodiscard]] Outcome<std::vector<int>> ReadNumberList(std::string_view text,
                                                       const NumberListRules& rules);
