#include "wheel/split_pool_line.h"

namespace {
constexpr std::size_t kLongestPiece = 75;
// The cut falls on the blank at position 71, else at 70, else on the blank
// before the number that stands on both, so that no number is split.
constexpr std::size_t kLastCutBlank = 70;  // position 71, counted from 0
}  // namespace

PoolPieces SplitPoolLine(std::string_view poolLine) {
  PoolPieces result;
  std::string_view rest = poolLine;
  for (std::string& piece : result.piece) {
    if (rest.size() <= kLongestPiece) {
      piece = rest;
      break;
    }
    const std::size_t blank = rest.rfind(' ', kLastCutBlank);
    if (blank == std::string_view::npos || blank == 0) {
      // A line without blanks to cut at (not one the program writes): cut it hard.
      piece = rest.substr(0, kLongestPiece);
      rest.remove_prefix(kLongestPiece);
    } else {
      piece = rest.substr(0, blank);
      rest.remove_prefix(blank + 1);  // the piece and the blank after it
    }
    ++result.cuts;
  }
  return result;
}
