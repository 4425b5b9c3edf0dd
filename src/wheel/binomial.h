// Binomial coefficients: how many combinations of k out of n there are.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace binomial_detail {
// The table covers every pool (n up to 80) and every set (k up to 7): eight
// entries of a row share one cache line, so the walk's look-ups stay cheap.
inline constexpr int kLargestN = 80;
inline constexpr int kLargestK = 7;
using Rows = std::array<std::array<uint64_t, kLargestK + 1>, kLargestN + 1>;

// Pascal's triangle by additions: a running product of 80 x 79 x ... would not
// stay exact. C(80, 7) is far below 64 bits.
constexpr Rows MakeRows() {
  Rows rows{};
  for (int n = 0; n <= kLargestN; ++n) {
    rows[n][0] = 1;
    for (int k = 1; k <= kLargestK; ++k)
      rows[n][k] = n == 0 ? 0 : rows[n - 1][k - 1] + rows[n - 1][k];
  }
  return rows;
}

inline constexpr Rows kRows = MakeRows();
static_assert(kRows[80][7] == 3'176'716'400ULL);

uint64_t BeyondTable(int n, int k);
}  // namespace binomial_detail

// C(n, k) for 0 <= n <= 80 and 0 <= k <= 7, unchecked: for the walk's inner
// loops, whose every n and k lies there.
inline uint64_t BinomialFromTable(int n, int k) {
  return binomial_detail::kRows[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// C(n, k), exact whenever it fits in 64 bits (every count of an 80-number pool
// does); 0 when k < 0, n < 0 or k > n. A result beyond 64 bits gives UINT64_MAX.
inline uint64_t Binomial(int n, int k) {
  if (static_cast<unsigned>(n) <= binomial_detail::kLargestN &&
      static_cast<unsigned>(k) <= binomial_detail::kLargestK) {
    return BinomialFromTable(n, k);
  }
  return binomial_detail::BeyondTable(n, k);
}
