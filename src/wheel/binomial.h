// Binomial coefficients: how many combinations of k out of n there are.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

// The largest n held in the table: the largest pool.
inline constexpr int kBinomialTableSize = 80;

namespace binomial_detail {
using Rows = std::array<std::array<uint64_t, kBinomialTableSize + 1>, kBinomialTableSize + 1>;

// Pascal's triangle by additions (a running product of 80 x 79 x ... would not
// stay exact), each entry held at UINT64_MAX once it no longer fits.
constexpr Rows MakeRows() {
  constexpr uint64_t kTooLarge = std::numeric_limits<uint64_t>::max();
  Rows rows{};
  for (int n = 0; n <= kBinomialTableSize; ++n) {
    rows[n][0] = 1;
    for (int k = 1; k <= n; ++k) {
      const uint64_t left = rows[n - 1][k - 1];
      const uint64_t right = rows[n - 1][k];
      rows[n][k] = right > kTooLarge - left ? kTooLarge : left + right;
    }
  }
  return rows;
}

inline constexpr Rows kRows = MakeRows();
static_assert(kRows[80][7] == 3'176'716'400ULL);

uint64_t BeyondTable(int n, int k);
}  // namespace binomial_detail

// C(n, k), exact whenever it fits in 64 bits (every count of an 80-number pool
// does); 0 when k < 0, n < 0 or k > n. A result beyond 64 bits gives UINT64_MAX.
// Up to n = 80 it is one look-up, cheap enough for the walk's inner loops.
inline uint64_t Binomial(int n, int k) {
  if (n >= 0 && n <= kBinomialTableSize && k >= 0 && k <= n) {
    return binomial_detail::kRows[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
  }
  return binomial_detail::BeyondTable(n, k);
}
