// The texts of the list file's lines, without their quotes and line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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
