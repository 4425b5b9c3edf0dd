// The count of possible sets: how many sets of setSize hot numbers the hot
// set yields, and its text with commas.
#pragma once

#include <cstdint>

#include "main/program_state.h"

// possibleSets = C(hotCount, setSize) and maxSetsText its text; a hot set
// smaller than setSize leaves both as they were.
void CountPossibleSets(ProgramState& state);
