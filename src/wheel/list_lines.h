// The texts of the list file's lines, without their quotes and line ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// "Wheeling  5 out of  28 possible sets of 6 numbers." and its key ending.
std::string ListHeaderLine1(double setsWanted, uint64_t possibleSets, int drawSize,
                            int realKeyCount);
// "POOL:  " and every hot number with a blank after it.
std::string ListHeaderLine2(std::span<const int16_t> hotList);
// "Key numbers are: " and the numbers of the slots in use, blanks left out.
// (With no slots in use the third line is written empty, without quotes.)
std::string ListHeaderLine3(std::span<const int16_t> keySlotsInUse);

// Room for the longest set line: seven numbers of three characters, or of up to
// six, were a number ever above 99.
inline constexpr std::size_t kMaxSetLine = 7 * 6;
// A set line into out: the non-zero values, already in ascending order, each
// right-aligned in three characters. Returns the length.
std::size_t FormatSetLine(std::span<const int16_t> sortedValues, char* out);

// The set lines of a run whose sets are hot numbers alone. With the hot list
// ascending, a combination's numbers are already in order, so its line is the
// fields of its positions side by side, each made once for the whole run.
class HotSetLines {
 public:
  // Usable when the hot numbers ascend strictly and every one lies in 1..99.
  explicit HotSetLines(std::span<const int16_t> hotList);
  [[nodiscard]] bool Usable() const { return usable_; }
  // The line of the hot positions comboIndex[1..setSize], the same as
  // FormatSetLine makes of their numbers, into out, which has room for one
  // character more than the line. Returns the length.
  [[nodiscard]] std::size_t Format(std::span<const int16_t> comboIndex, int setSize,
                                   char* out) const;

 private:
  bool usable_ = true;
  // By hot position, from 1: the number's three characters and a spare, so
  // that each field goes in as one four-byte store the next one overwrites.
  std::vector<std::array<char, 4>> fields_;
};
