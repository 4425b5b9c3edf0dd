// Every small subset of the sets of a list, as a trie over the positions of
// the list's numbers: a node is a subset some set contains, its children are
// the larger positions that extend it inside some set. Walking subsets in
// ascending order adds each new number as the largest, so the subsets of a
// walked subset that lie inside some set are found by one step down each.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lottery_set.h"
#include "position_bits.h"

class SubsetTrie {
 public:
  static constexpr uint32_t kRoot = 0;  // the empty subset

  // The subsets of at most maxSize numbers (at most seven) of each set, its
  // numbers taken as positions in numbers (ascending, distinct, at most 128);
  // numbers of a set that are not in numbers are left out.
  SubsetTrie(std::span<const LotterySet> sets, std::span<const int> numbers, int maxSize);

  // At most how many nodes the trie of these sets over `universe` numbers
  // has, before it is built: each of its 21 bytes or so is memory.
  static uint64_t NodeBound(std::span<const LotterySet> sets, int universe, int maxSize);

  // The positions that extend the node inside some set.
  PositionBits Children(uint32_t node) const { return children_[node]; }
  // The node of the subset with position added; position is one of Children(node).
  uint32_t Child(uint32_t node, int position) const {
    return firstChild_[node] +
           static_cast<uint32_t>(CountPositions(children_[node] & FirstPositions(position)));
  }
  int Size(uint32_t node) const { return sizes_[node]; }

 private:
  std::vector<PositionBits> children_;
  std::vector<uint32_t> firstChild_;
  std::vector<uint8_t> sizes_;
};
