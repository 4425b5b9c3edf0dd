#include "wheel/subset_trie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

// 300 sets of seven out of 14 numbers, the list holding each 40 times, so
// that the subsets of four and more are seen hundreds of thousands of times
// and the trie clears its repeats part way: every subset of the 14 is in the
// trie exactly when one of the sets holds it, at its size, and under the
// same node as in the trie of the 300 sets alone.
TEST(SubsetTrie, HoldsExactlyTheSubsetsOfSomeSetAfterClearingRepeatsOnTheWay) {
  constexpr int kNumbers = 14;
  std::mt19937 random(3);
  std::vector<int> numbers(kNumbers);
  for (int n = 0; n < kNumbers; ++n) numbers[static_cast<std::size_t>(n)] = 2 * n + 1;
  std::vector<LotterySet> sets;
  std::set<unsigned> held;  // the subsets the sets hold, as masks of positions
  std::vector<int> order(numbers);
  for (int i = 0; i < 300; ++i) {
    std::shuffle(order.begin(), order.end(), random);
    LotterySet set;
    unsigned mask = 0;
    for (int k = 0; k < 7; ++k) {  // out of order on the line, as a list from elsewhere may be
      const int number = order[static_cast<std::size_t>(k)];
      set.numbers[set.size++] = static_cast<uint8_t>(number);
      mask |= 1u << ((number - 1) / 2);
    }
    sets.push_back(set);
    for (unsigned sub = mask;; sub = (sub - 1) & mask) {
      held.insert(sub);
      if (sub == 0) break;
    }
  }
  std::vector<LotterySet> list;
  for (int round = 0; round < 40; ++round) list.insert(list.end(), sets.begin(), sets.end());
  const SubsetTrie trie(list, numbers, 7);
  const SubsetTrie once(sets, numbers, 7);
  // The node of the subset, or none.
  auto find = [](const SubsetTrie& in, unsigned subset) -> std::optional<uint32_t> {
    uint32_t node = SubsetTrie::kRoot;
    for (int position = 0; position < kNumbers; ++position) {
      if (!(subset & (1u << position))) continue;
      if (!(in.Children(node) & PositionBit(position))) return std::nullopt;
      node = in.Child(node, position);
    }
    return node;
  };
  for (unsigned subset = 0; subset < (1u << kNumbers); ++subset) {
    const std::optional<uint32_t> node = find(trie, subset);
    ASSERT_EQ(node.has_value(), held.count(subset) == 1) << "subset " << subset;
    ASSERT_EQ(node, find(once, subset)) << "subset " << subset;
    if (node) {
      ASSERT_EQ(trie.Size(*node), std::popcount(subset)) << "subset " << subset;
    }
  }
}

}  // namespace
