// The count of possible sets: how many sets of setSize hot numbers the hot
// set yields, and its text with commas.
#pragma once

#include <cstdint>

#include "main/program_state.h"

// C(n, k), exact whenever it fits in 64 bits (every count of an 80-number
// pool does); 0 when k < 0, n < 0 or k > n. A result beyond 64 bits gives
// UINT64_MAX.
uint64_t Binomial(int n, int k);

// possibleSets = C(hotCount, setSize) and maxSetsText its text; a hot set
// smaller than setSize leaves both as they were.
void CountPossibleSets(ProgramState& state);
