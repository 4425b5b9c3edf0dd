// A list as a player names it, for the title of a page: how many sets of how
// many numbers, from how many numbers, for which lottery.
#pragma once

#include <span>
#include <string>

#include "wheel/lottery_set.h"

// "50 sets of 6 from 20 numbers, a 6/49 lottery"; "of 6 to 8" when the sets
// differ in size.
[[nodiscard]] std::string ListTitle(std::span<const LotterySet> sets, int pool, int draw);
