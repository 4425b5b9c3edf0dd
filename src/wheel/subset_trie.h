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
  // has, before it is built: each of its 24 bytes is memory.
  static uint64_t NodeBound(std::span<const LotterySet> sets, int universe, int maxSize);

  // The positions that extend the node inside some set.
  PositionBits Children(uint32_t node) const { return nodes_[node].Children(); }
  // The node of the subset with position added; position is one of Children(node).
  uint32_t Child(uint32_t node, int position) const {
    return nodes_[node].firstChild +
           static_cast<uint32_t>(CountPositions(Children(node) & FirstPositions(position)));
  }
  int Size(uint32_t node) const { return nodes_[node].size; }

 private:
  // All a walk reads of a node side by side, so that a step down is one
  // trip to memory, not three.
  struct Node {
    uint64_t childrenLow = 0;  // the children as two halves: 8-byte alignment keeps a node at 24
    uint64_t childrenHigh = 0;
    uint32_t firstChild = 0;
    uint8_t size = 0;

    PositionBits Children() const { return (PositionBits{childrenHigh} << 64) | childrenLow; }
    void AddChild(int position) {
      (position < 64 ? childrenLow : childrenHigh) |= uint64_t{1} << (position % 64);
    }
  };
  std::vector<Node> nodes_;
};
