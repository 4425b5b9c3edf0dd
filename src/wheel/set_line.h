// A set line of the list: the positions of its numbers, and the set a
// combination of hot positions makes with the key numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The seven positions of a set line as views into it, each trimmed: position 1
// is characters 1 to 4, position j the two characters from 3j - 1; empty past
// the line's end.
std::array<std::string_view, 7> SetPositionViews(std::string_view setLine);

// The set of a combination: for p = 1..drawSize, the hot number at
// comboIndex[p] while p <= setSize, then the key numbers from the last slot
// to the first; sorted ascending into set[0..drawSize-1].
void BuildSet(std::span<const int16_t> comboIndex, std::span<const int16_t> hotList,
              std::span<const int16_t> keyNumbers, int setSize, int drawSize,
              std::span<int16_t> set);
