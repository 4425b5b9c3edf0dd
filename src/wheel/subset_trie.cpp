#include "subset_trie.h"

#include <algorithm>
#include <array>

namespace {
constexpr int kPositionBits = 7;  // 128 positions; seven of them fit in 49 bits

// A subset as its ascending positions packed first-highest, so that packed
// subsets of one size sort like their position lists and the subset without
// its largest position is packed >> 7.
uint64_t Pack(std::span<const int> positions) {
  uint64_t packed = 0;
  for (int p : positions) packed = (packed << kPositionBits) | static_cast<uint64_t>(p);
  return packed;
}
}  // namespace

SubsetTrie::SubsetTrie(std::span<const LotterySet> sets, std::span<const int> numbers, int maxSize) {
  maxSize = std::clamp(maxSize, 0, kMaxDraw);
  std::array<int, 256> positionOf{};
  positionOf.fill(-1);
  for (std::size_t i = 0; i < numbers.size() && i < kMaxPositions; ++i) {
    if (numbers[i] >= 0 && static_cast<std::size_t>(numbers[i]) < positionOf.size()) {
      positionOf[static_cast<std::size_t>(numbers[i])] = static_cast<int>(i);
    }
  }
  // levels[s]: the packed subsets of s positions, every subset of every set.
  std::vector<std::vector<uint64_t>> levels(static_cast<std::size_t>(maxSize) + 1);
  for (const LotterySet& set : sets) {
    // Through a mask, which sorts the positions and drops a repeated number.
    PositionBits mask = 0;
    for (uint8_t n : set.View()) {
      if (positionOf[n] >= 0) mask |= PositionBit(positionOf[n]);
    }
    std::array<int, kMaxDraw> positions{};
    int count = 0;
    for (; mask != 0 && count < kMaxDraw; mask &= mask - 1) {
      positions[static_cast<std::size_t>(count++)] = LowestPosition(mask);
    }
    for (unsigned choice = 1; choice < (1u << count); ++choice) {
      const int size = std::popcount(choice);
      if (size > maxSize) continue;
      std::array<int, kMaxDraw> subset{};
      int k = 0;
      for (int i = 0; i < count; ++i) {
        if (choice & (1u << i)) subset[static_cast<std::size_t>(k++)] = positions[static_cast<std::size_t>(i)];
      }
      levels[static_cast<std::size_t>(size)].push_back(Pack(std::span<const int>(subset.data(), static_cast<std::size_t>(k))));
    }
  }
  levels[0].push_back(0);
  std::size_t total = 0;
  for (auto& level : levels) {
    std::sort(level.begin(), level.end());
    level.erase(std::unique(level.begin(), level.end()), level.end());
    total += level.size();
  }
  children_.assign(total, 0);
  firstChild_.assign(total, 0);
  sizes_.assign(total, 0);
  // Nodes are numbered level by level in sorted order; the children of one
  // node are therefore consecutive, in ascending position.
  uint32_t levelStart = 0;
  for (std::size_t s = 0; s < levels.size(); ++s) {
    const uint32_t nextStart = levelStart + static_cast<uint32_t>(levels[s].size());
    for (uint32_t i = 0; i < levels[s].size(); ++i) sizes_[levelStart + i] = static_cast<uint8_t>(s);
    if (s + 1 < levels.size()) {
      const std::vector<uint64_t>& parents = levels[s];
      std::size_t parent = 0;
      for (uint32_t i = 0; i < levels[s + 1].size(); ++i) {
        const uint64_t packed = levels[s + 1][i];
        while (parents[parent] != (packed >> kPositionBits)) ++parent;
        const uint32_t node = levelStart + static_cast<uint32_t>(parent);
        if (children_[node] == 0) firstChild_[node] = nextStart + i;
        children_[node] |= PositionBit(static_cast<int>(packed & ((1u << kPositionBits) - 1)));
      }
    }
    levelStart = nextStart;
  }
}
