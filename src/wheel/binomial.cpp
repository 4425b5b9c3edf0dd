#include "wheel/binomial.h"

#include <algorithm>
#include <vector>

namespace binomial_detail {

uint64_t BeyondTable(int n, int k) {
  if (n < 0 || k < 0 || k > n) return 0;
  k = std::min(k, n - k);
  // One row of Pascal's triangle at a time, cut at column k: only additions,
  // so no intermediate product can overflow.
  constexpr uint64_t kTooLarge = std::numeric_limits<uint64_t>::max();
  std::vector<uint64_t> row(static_cast<std::size_t>(k) + 1, 0);
  row[0] = 1;
  for (int i = 1; i <= n; ++i) {
    for (int j = std::min(i, k); j >= 1; --j) {
      const uint64_t left = row[static_cast<std::size_t>(j - 1)];
      uint64_t& cell = row[static_cast<std::size_t>(j)];
      cell = (cell > kTooLarge - left) ? kTooLarge : cell + left;
    }
  }
  return row[static_cast<std::size_t>(k)];
}

}  // namespace binomial_detail
