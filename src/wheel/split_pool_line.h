// The list's pool line broken into screen and printer lines of at most 75
// characters, at blanks between the numbers.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct PoolPieces {
  std::array<std::string, 4> piece;  // piece 1 to piece 4; unused ones empty
  int cuts = 0;                      // 0 to 4
};

// Takes up to four pieces from the front of the line; after a fourth cut the
// rest of the line is not used.
PoolPieces SplitPoolLine(std::string_view poolLine);
