// A set of positions 0..127 in the list's ascending numbers as one 128-bit
// word, so that "which numbers may follow" is a mask and counting them is a
// popcount.
#pragma once

#include <bit>
#include <cstdint>

// The hot loops are built twice on x86-64, once with the processor's popcount
// instruction, and the program picks the one the machine runs; not under
// ThreadSanitizer, whose checks in the picker would run before it is ready.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZELPO_THREAD_SANITIZER
#endif
#endif
#if defined(__x86_64__) && !defined(ZELPO_THREAD_SANITIZER) && !defined(__SANITIZE_THREAD__)
#define HARDWARE_POPCOUNT_TOO __attribute__((target_clones("popcnt", "default")))
#else
#define HARDWARE_POPCOUNT_TOO
#endif

__extension__ typedef unsigned __int128 PositionBits;

inline constexpr int kMaxPositions = 128;

inline constexpr PositionBits PositionBit(int position) { return PositionBits{1} << position; }

// Positions 0..count-1.
inline constexpr PositionBits FirstPositions(int count) {
  return count >= kMaxPositions ? ~PositionBits{0} : PositionBit(count) - 1;
}

// Positions above the given one.
inline constexpr PositionBits PositionsAbove(int position) { return ~FirstPositions(position + 1); }

inline int CountPositions(PositionBits bits) {
  return std::popcount(static_cast<uint64_t>(bits)) +
         std::popcount(static_cast<uint64_t>(bits >> 64));
}

inline int LowestPosition(PositionBits bits) {
  const auto low = static_cast<uint64_t>(bits);
  return low != 0 ? std::countr_zero(low)
                  : 64 + std::countr_zero(static_cast<uint64_t>(bits >> 64));
}
