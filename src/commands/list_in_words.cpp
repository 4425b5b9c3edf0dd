/*
 * Finds the smallest and largest set size in one pass and joins them with the counts and the
 * lottery into one line.
 */
#include "commands/list_in_words.h"

#include <algorithm>

#include "commands/report_text.h"
#include "wheel/list_odds.h"

std::string ListTitle(std::span<const LotterySet> sets, int pool, int draw) {
  int smallest = 0, largest = 0;
  for (const LotterySet& set : sets) {
    // 0 means no set seen yet, so the first size is taken as it is.
    smallest = smallest == 0 ? set.size : std::min<int>(smallest, set.size);
    largest = std::max<int>(largest, set.size);
  }
  std::string title = Plural(sets.size(), "set", "sets") + " of " + std::to_string(smallest);
  if (largest != smallest) title += " to " + std::to_string(largest);
  return title + " from " + Plural(ListNumbers(sets).size(), "number", "numbers") + ", a " +
         std::to_string(draw) + "/" + std::to_string(pool) + " lottery";
}
