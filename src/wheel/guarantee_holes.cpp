#include "guarantee_holes.h"

#include <algorithm>
#include <atomic>

#include "binomial.h"
#include "subset_trie.h"

namespace {

// Walks the m-subsets in ascending order, never entering a prefix that
// already holds t numbers of a set: a number may join a prefix only when it is
// outside `forbidden`, the numbers that would complete t of some set. The
// last number is not walked but counted from the mask.
class HoleWalk {
 public:
  HoleWalk(const SubsetTrie& trie, int universe, int t, int m, std::size_t maxListed,
           const std::atomic<bool>& stop)
      : trie_(trie), universe_(universe), t_(t), m_(m), maxListed_(maxListed), stop_(stop) {}

  // The holes whose first positions are `start`.
  GuaranteeHoles Run(std::span<const int> start) {
    holes_ = {};
    prefix_.clear();
    alive_.assign(1, SubsetTrie::kRoot);
    PositionBits forbidden = 0;
    if (t_ == 1) {
      forbidden = trie_.Children(SubsetTrie::kRoot);
      alive_.clear();
    }
    int last = -1;
    for (int x : start) {
      if (x <= last || x >= universe_ || (forbidden & PositionBit(x))) return holes_;
      forbidden = Join(x, forbidden);
      last = x;
    }
    Walk(last, forbidden);
    return holes_;
  }

 private:
  // Adds x to the prefix: the subsets of the prefix inside some set grow by
  // those with x; the ones of t - 1 numbers forbid what completes them.
  HARDWARE_POPCOUNT_TOO PositionBits Join(int x, PositionBits forbidden) {
    prefix_.push_back(x);
    const std::size_t known = alive_.size();
    for (std::size_t i = 0; i < known; ++i) {
      const uint32_t node = alive_[i];
      if (!(trie_.Children(node) & PositionBit(x))) continue;
      const uint32_t child = trie_.Child(node, x);
      if (trie_.Size(child) == t_ - 1) {
        forbidden |= trie_.Children(child);
      } else {
        alive_.push_back(child);
      }
    }
    return forbidden;
  }

  HARDWARE_POPCOUNT_TOO void Walk(int last, PositionBits forbidden) {
    const int depth = static_cast<int>(prefix_.size());
    const PositionBits open = ~forbidden & PositionsAbove(last) & FirstPositions(universe_);
    if (depth == m_) {
      ++holes_.count;
      List(prefix_);
      return;
    }
    if (depth == m_ - 1) {
      holes_.count += static_cast<uint64_t>(CountPositions(open));
      for (PositionBits rest = open; rest != 0 && holes_.first.size() < maxListed_;
           rest &= rest - 1) {
        prefix_.push_back(LowestPosition(rest));
        List(prefix_);
        prefix_.pop_back();
      }
      return;
    }
    if (depth <= m_ - 3 && stop_.load(std::memory_order_relaxed)) return;
    // Room must be left for the numbers still to come.
    const PositionBits reachable = open & FirstPositions(universe_ - (m_ - depth - 1));
    const std::size_t known = alive_.size();
    for (PositionBits rest = reachable; rest != 0; rest &= rest - 1) {
      const int x = LowestPosition(rest);
      Walk(x, Join(x, forbidden));
      prefix_.pop_back();
      alive_.resize(known);
    }
  }

  void List(const std::vector<int>& positions) {
    if (holes_.first.size() < maxListed_) holes_.first.push_back(positions);
  }

  const SubsetTrie& trie_;
  const int universe_;
  const int t_;
  const int m_;
  const std::size_t maxListed_;
  const std::atomic<bool>& stop_;
  GuaranteeHoles holes_;
  std::vector<int> prefix_;
  std::vector<uint32_t> alive_;  // the prefix's subsets that lie in some set, below t - 1 numbers
};

}  // namespace

GuaranteeHoles FindGuaranteeHoles(std::span<const LotterySet> sets, std::span<const int> numbers,
                                  int t, int m, std::size_t maxListed) {
  return *FindGuaranteeHoles(sets, numbers, t, m, maxListed, {});
}

std::optional<GuaranteeHoles> FindGuaranteeHoles(std::span<const LotterySet> sets,
                                                 std::span<const int> numbers, int t, int m,
                                                 std::size_t maxListed,
                                                 const KeepCounting& keepCounting) {
  const int universe = static_cast<int>(std::min<std::size_t>(numbers.size(), kMaxPositions));
  GuaranteeHoles result;
  if (m < 0 || m > universe) return result;
  // Every subset holds none of a set's numbers.
  if (t <= 0 && !sets.empty()) return result;
  const int trieSize = std::clamp(t, 0, kMaxDraw);
  const SubsetTrie trie(sets, numbers.first(static_cast<std::size_t>(universe)), trieSize);

  // One task per first number (per first two for longer holes), in ascending
  // order, so that the lists of the tasks joined in order are ascending.
  std::vector<std::vector<int>> starts;
  std::vector<uint64_t> weights;
  if (m >= 3) {
    for (int a = 0; a < universe; ++a) {
      for (int b = a + 1; b < universe; ++b) {
        starts.push_back({a, b});
        weights.push_back(Binomial(universe - b - 1, m - 3) + 1);
      }
    }
  } else if (m >= 1) {
    for (int a = 0; a < universe; ++a) {
      starts.push_back({a});
      weights.push_back(1);
    }
  } else {
    starts.push_back({});
    weights.push_back(1);
  }
  uint64_t totalWeight = 0;
  for (uint64_t weight : weights) totalWeight += weight;
  std::atomic<bool> stop{false};
  std::vector<HoleWalk> walks(WorkersFor(totalWeight),
                              HoleWalk(trie, universe, std::max(t, 0), m, maxListed, stop));
  std::vector<GuaranteeHoles> parts(starts.size());
  if (!RunOnEveryCore(
          weights, static_cast<unsigned>(walks.size()), stop,
          [&](unsigned worker, std::size_t task) { parts[task] = walks[worker].Run(starts[task]); },
          keepCounting)) {
    return std::nullopt;
  }
  for (GuaranteeHoles& part : parts) {
    result.count += part.count;
    for (std::vector<int>& hole : part.first) {
      if (result.first.size() >= maxListed) break;
      for (int& position : hole) position = numbers[static_cast<std::size_t>(position)];
      result.first.push_back(std::move(hole));
    }
  }
  return result;
}
