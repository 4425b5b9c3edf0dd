// One set of a list as the numbers on its line, and the numbers of a pool as
// a bit mask, so that a match is an AND and a popcount.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

// The largest pool and the most numbers a set or a draw can hold.
inline constexpr int kMaxPool = 80;
inline constexpr int kMaxDraw = 7;
inline constexpr int kMinPool = 30;
inline constexpr int kMinDraw = 5;

// Numbers 1..128 as bits: number n is bit n - 1.
struct NumberMask {
  uint64_t low = 0;
  uint64_t high = 0;

  void Add(int number) {
    const unsigned bit = static_cast<unsigned>(number - 1);
    (bit < 64 ? low : high) |= uint64_t{1} << (bit % 64);
  }
  bool Has(int number) const {
    const unsigned bit = static_cast<unsigned>(number - 1);
    return ((bit < 64 ? low : high) >> (bit % 64)) & 1;
  }
  int Count() const { return std::popcount(low) + std::popcount(high); }
  friend NumberMask operator&(NumberMask a, NumberMask b) {
    return {a.low & b.low, a.high & b.high};
  }
  friend NumberMask operator|(NumberMask a, NumberMask b) {
    return {a.low | b.low, a.high | b.high};
  }
  friend bool operator==(NumberMask, NumberMask) = default;
};

// How many sets reached each match level, 0 to 7.
using MatchTally = std::array<std::int64_t, 8>;

// The numbers of one set, in the order of its line (at most seven).
struct LotterySet {
  std::array<uint8_t, kMaxDraw> numbers{};
  uint8_t size = 0;

  std::span<const uint8_t> View() const { return {numbers.data(), size}; }
  NumberMask Mask() const {
    NumberMask mask;
    for (uint8_t n : View()) mask.Add(n);
    return mask;
  }
};
