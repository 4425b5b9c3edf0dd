// The pool line comes from DRW-SIX.DAT, which a user may have edited. Any line
// gives at most four pieces of at most 75 characters, each a stretch of the
// line in order; a pool line as the generation writes it is cut only at
// blanks, so that no number is split.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wheel/list_lines.h"
#include "wheel/split_pool_line.h"

namespace {
// The hot numbers of a pool line, one byte each; a byte from 250 on takes the
// next two as a number of any width the line could hold.
std::vector<int16_t> Numbers(const uint8_t* data, std::size_t size) {
  std::vector<int16_t> numbers;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] < 250 || i + 2 >= size) {
      numbers.push_back(static_cast<int16_t>(1 + data[i] % 99));
    } else {
      numbers.push_back(static_cast<int16_t>(data[i + 1] << 8 | data[i + 2]));
      i += 2;
    }
  }
  return numbers;
}

// Checks the pieces against the line; cutAtBlanks demands that every cut fell
// on a blank.
void CheckPieces(const std::string& line, const PoolPieces& pool, bool cutAtBlanks) {
  if (pool.cuts < 0 || pool.cuts > 4) __builtin_trap();
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string& piece = pool.piece[static_cast<std::size_t>(i)];
    if (piece.size() > 75) __builtin_trap();
    if (i > pool.cuts) {
      if (!piece.empty()) __builtin_trap();
      continue;
    }
    // A cut always leaves more than nothing behind it.
    if (piece.empty() != line.empty()) __builtin_trap();
    if (line.compare(at, piece.size(), piece) != 0) __builtin_trap();
    at += piece.size();
    if (i < pool.cuts) {
      // A cut at a blank makes a piece of at most 70 and drops the blank; a
      // line without a blank to cut at is cut hard at 75.
      const bool hardCut = piece.size() == 75;
      if (hardCut && cutAtBlanks) __builtin_trap();
      if (!hardCut) {
        if (at >= line.size() || line[at] != ' ') __builtin_trap();
        ++at;
      }
    }
  }
  if (pool.cuts < 4 && at != line.size()) __builtin_trap();  // nothing lost
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string any(reinterpret_cast<const char*>(data), size);
  CheckPieces(any, SplitPoolLine(any), false);
  const std::string written = ListHeaderLine2(Numbers(data, size));
  CheckPieces(written, SplitPoolLine(written), true);
  return 0;
}
