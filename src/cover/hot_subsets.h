// The hot numbers' subsets as bits, and their ranks among the subsets of
// their size, for the covering searches.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "wheel/binomial.h"

namespace covering {

// Up to 80 hot numbers as bits: index i is bit i % 64 of word i / 64.
struct Bits {
  std::array<uint64_t, 2> w{};

  void Set(int i) {
    w[static_cast<unsigned>(i) / 64] |= uint64_t{1} << (static_cast<unsigned>(i) % 64);
  }
  void Clear(int i) {
    w[static_cast<unsigned>(i) / 64] &= ~(uint64_t{1} << (static_cast<unsigned>(i) % 64));
  }
  bool Has(int i) const {
    return (w[static_cast<unsigned>(i) / 64] >> (static_cast<unsigned>(i) % 64)) & 1;
  }
  int Count() const { return std::popcount(w[0]) + std::popcount(w[1]); }
  friend Bits operator|(Bits a, Bits b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }
  friend Bits Without(Bits a, Bits b) { return {{a.w[0] & ~b.w[0], a.w[1] & ~b.w[1]}}; }
};

inline Bits Bit(int i) {
  Bits bits;
  bits.Set(i);
  return bits;
}

// All of the numbers 0..numbers-1.
inline Bits AllOf(int numbers) {
  Bits all;
  for (int i = 0; i < numbers; ++i) all.Set(i);
  return all;
}

// The indices of the bits, ascending.
inline int Elements(Bits bits, int* out) {
  int n = 0;
  for (int word = 0; word < 2; ++word) {
    for (uint64_t x = bits.w[static_cast<std::size_t>(word)]; x != 0; x &= x - 1) {
      out[n++] = std::countr_zero(x) + 64 * word;
    }
  }
  return n;
}

// The bit of the r-th element (0-based).
inline int NthElement(Bits bits, int r) {
  for (int word = 0; word < 2; ++word) {
    for (uint64_t x = bits.w[static_cast<std::size_t>(word)]; x != 0; x &= x - 1) {
      if (r-- == 0) return std::countr_zero(x) + 64 * word;
    }
  }
  return -1;
}

// The colex rank: the sum of C(e_i, i + 1) over the ascending elements.
inline uint64_t Rank(Bits bits) {
  uint64_t rank = 0;
  int i = 1;
  for (int word = 0; word < 2; ++word) {
    for (uint64_t x = bits.w[static_cast<std::size_t>(word)]; x != 0; x &= x - 1) {
      rank += BinomialFromTable(std::countr_zero(x) + 64 * word, i++);
    }
  }
  return rank;
}

inline Bits Unrank(uint64_t rank, int size, int numbers) {
  Bits bits;
  int e = numbers - 1;
  for (int r = size; r >= 1; --r) {
    while (BinomialFromTable(e, r) > rank) --e;
    rank -= BinomialFromTable(e, r);
    bits.Set(e);
    --e;
  }
  return bits;
}

// Every r-element choice among elements[0..n), each added to base.
template <typename Visit>
void ForEachChoice(const int* elements, int n, int r, Bits base, Visit&& visit) {
  if (r == 0) {
    visit(base);
    return;
  }
  for (int i = n - 1; i >= r - 1; --i)
    ForEachChoice(elements, i, r - 1, base | Bit(elements[i]), visit);
}

// Every subset of the given size, among all, meeting these numbers in t or
// more, as its rank.
template <typename Visit>
void ForEachMeeting(Bits numbers, Bits all, int size, int t, Visit&& visit) {
  std::array<int, 80> in{}, out{};
  const int inCount = Elements(numbers, in.data());
  const int outCount = Elements(Without(all, numbers), out.data());
  for (int j = t; j <= std::min(inCount, size); ++j) {
    ForEachChoice(in.data(), inCount, j, Bits{}, [&](Bits part) {
      ForEachChoice(out.data(), outCount, size - j, part,
                    [&](Bits subset) { visit(Rank(subset)); });
    });
  }
}

}  // namespace covering
