#include "subset_trie.h"

#include <algorithm>
#include <array>
#include <bit>

#include "binomial.h"

namespace {
constexpr int kPositionBits = 7;  // 128 positions; seven of them fit in 49 bits

// How many of a set's numbers each choice of them takes, worked out while
// compiling, so that no popcount is called for it where the processor has
// none of its own.
constexpr auto kChoiceSizes = [] {
  std::array<uint8_t, std::size_t{1} << kMaxDraw> sizes{};
  for (unsigned choice = 0; choice < sizes.size(); ++choice) {
    sizes[choice] = static_cast<uint8_t>(std::popcount(choice));
  }
  return sizes;
}();

// A subset as its ascending positions packed first-highest, so that packed
// subsets of one size sort like their position lists and the subset without
// its largest position is packed >> 7.
uint64_t Pack(std::span<const int> positions) {
  uint64_t packed = 0;
  for (int p : positions) packed = (packed << kPositionBits) | static_cast<uint64_t>(p);
  return packed;
}
}  // namespace

SubsetTrie::SubsetTrie(std::span<const LotterySet> sets, std::span<const int> numbers,
                       int maxSize) {
  maxSize = std::clamp(maxSize, 0, kMaxDraw);
  std::array<int, 256> positionOf{};
  positionOf.fill(-1);
  for (std::size_t i = 0; i < numbers.size() && i < kMaxPositions; ++i) {
    if (numbers[i] >= 0 && static_cast<std::size_t>(numbers[i]) < positionOf.size()) {
      positionOf[static_cast<std::size_t>(numbers[i])] = static_cast<int>(i);
    }
  }
  // levels[s]: the packed subsets of s positions, every subset of every set,
  // each once: a level is sorted and cleared of repeats whenever it has
  // grown a good deal, so that a long list never holds all its repeats.
  std::vector<std::vector<uint64_t>> levels(static_cast<std::size_t>(maxSize) + 1);
  std::vector<std::size_t> distinct(levels.size(), 0);
  auto dropRepeats = [&](std::size_t s) {
    std::vector<uint64_t>& level = levels[s];
    // The front is sorted and free of repeats since the last time: only what
    // came after it is sorted (unless it comes sorted, as a walk of marks
    // does), then merged in.
    const auto tail = level.begin() + static_cast<std::ptrdiff_t>(distinct[s]);
    if (!std::is_sorted(tail, level.end())) std::sort(tail, level.end());
    std::inplace_merge(level.begin(), tail, level.end());
    level.erase(std::unique(level.begin(), level.end()), level.end());
    distinct[s] = level.size();
  };
  constexpr std::size_t kSlack = 1 << 18;
  // Subsets of up to three positions, repeated most, are marked in a table
  // of every packed value of their size instead (up to 2^21 bits); a walk of
  // it comes out sorted.
  constexpr std::size_t kMarkedSizes = 3;
  std::array<std::vector<uint64_t>, kMarkedSizes + 1> marked;
  for (std::size_t size = 1; size <= kMarkedSizes && size < levels.size(); ++size) {
    marked[size].resize((std::size_t{1} << (size * kPositionBits)) / 64);
  }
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
      const int size = kChoiceSizes[choice];
      if (size > maxSize) continue;
      std::array<int, kMaxDraw> subset{};
      int k = 0;
      for (int i = 0; i < count; ++i) {
        if (choice & (1u << i))
          subset[static_cast<std::size_t>(k++)] = positions[static_cast<std::size_t>(i)];
      }
      const auto s = static_cast<std::size_t>(size);
      const uint64_t packed =
          Pack(std::span<const int>(subset.data(), static_cast<std::size_t>(k)));
      if (s <= kMarkedSizes) {
        marked[s][packed / 64] |= uint64_t{1} << (packed % 64);
        continue;
      }
      levels[s].push_back(packed);
      if (levels[s].size() > 2 * distinct[s] + kSlack) dropRepeats(s);
    }
  }
  for (std::size_t size = 1; size < marked.size(); ++size) {
    for (std::size_t word = 0; word < marked[size].size(); ++word) {
      for (uint64_t bits = marked[size][word]; bits != 0; bits &= bits - 1) {
        levels[size].push_back(word * 64 + static_cast<uint64_t>(std::countr_zero(bits)));
      }
    }
  }
  levels[0].push_back(0);
  std::size_t total = 0;
  for (std::size_t s = 0; s < levels.size(); ++s) {
    dropRepeats(s);
    levels[s].shrink_to_fit();
    total += levels[s].size();
  }
  nodes_.assign(total, Node{});
  // Nodes are numbered level by level in sorted order; the children of one
  // node are therefore consecutive, in ascending position.
  uint32_t levelStart = 0;
  for (std::size_t s = 0; s < levels.size(); ++s) {
    const uint32_t nextStart = levelStart + static_cast<uint32_t>(levels[s].size());
    for (uint32_t i = 0; i < levels[s].size(); ++i)
      nodes_[levelStart + i].size = static_cast<uint8_t>(s);
    if (s + 1 < levels.size()) {
      const std::vector<uint64_t>& parents = levels[s];
      std::size_t parent = 0;
      for (uint32_t i = 0; i < levels[s + 1].size(); ++i) {
        const uint64_t packed = levels[s + 1][i];
        while (parents[parent] != (packed >> kPositionBits)) ++parent;
        Node& node = nodes_[levelStart + static_cast<uint32_t>(parent)];
        if (node.Children() == 0) node.firstChild = nextStart + i;
        node.AddChild(static_cast<int>(packed & ((1u << kPositionBits) - 1)));
      }
    }
    levelStart = nextStart;
  }
}

uint64_t SubsetTrie::NodeBound(std::span<const LotterySet> sets, int universe, int maxSize) {
  maxSize = std::clamp(maxSize, 0, kMaxDraw);
  std::array<uint64_t, kMaxDraw + 1> setsOfSize{};
  for (const LotterySet& set : sets) ++setsOfSize[std::min<std::size_t>(set.size, kMaxDraw)];
  uint64_t bound = 1;
  for (int s = 1; s <= maxSize; ++s) {
    uint64_t fromSets = 0;
    for (int size = s; size <= kMaxDraw; ++size)
      fromSets += setsOfSize[static_cast<std::size_t>(size)] * Binomial(size, s);
    bound += std::min(fromSets, Binomial(universe, s));
  }
  return bound;
}
