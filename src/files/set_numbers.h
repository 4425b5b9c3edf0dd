// The numbers on one set line of a list, read for the command line.
#pragma once

#include <string>
#include <string_view>

#include "wheel/lottery_set.h"

// Reads the numbers of a set line's text (its quotes already taken off):
// whole numbers separated by blanks, each within 1..pool, none twice, at most
// maxNumbers of them. On failure the set is left as far as read and the
// result says what is wrong ("holds 81, above the pool of 80"); empty on
// success.
std::string ReadSetLine(std::string_view text, int pool, int maxNumbers, LotterySet& set);
