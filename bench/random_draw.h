// Different numbers taken at random from 1..pool, in the order taken: a
// draw, or a set of a list, for a benchmark's fixtures.
#pragma once

#include <random>
#include <vector>

inline std::vector<int> RandomDraw(std::mt19937& random, int pool, int count) {
  std::vector<int> numbers;
  std::vector<bool> taken(static_cast<std::size_t>(pool) + 1);
  while (static_cast<int>(numbers.size()) < count) {
    const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(pool));
    if (!taken[static_cast<std::size_t>(n)]) {
      taken[static_cast<std::size_t>(n)] = true;
      numbers.push_back(n);
    }
  }
  return numbers;
}
