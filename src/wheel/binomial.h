// The binomial coefficient, exact in 64 bits for every count of an 80-number pool.
#pragma once

#include <cstdint>

// C(n, k), exact whenever it fits in 64 bits (every count of an 80-number
// pool does); 0 when k < 0, n < 0 or k > n. A result beyond 64 bits gives
// UINT64_MAX.
uint64_t Binomial(int n, int k);
