// The space a covering search works in: the hot numbers, the sets and the
// m-subsets as ranks, the m-subsets a set covers, and those a swap of one
// number changes; and the plain list of sets turned into the search's result.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cover/hot_subsets.h"
#include "cover/vocabulary.h"
#include "wheel/binomial.h"

namespace covering {

// The hot numbers, the sets and the m-subsets as ranks, and the ways a set
// covers them.
class Space {
 public:
  explicit Space(const CoverProblem& problem)
      : v(problem.numbers),
        k(problem.setSize),
        t(problem.t),
        m(problem.m),
        targets(Binomial(v, m)) {
    for (int j = t; j <= std::min(k, m); ++j) perSet += Binomial(k, j) * Binomial(v - k, m - j);
    for (int j = t; j <= std::min(k, m); ++j) perTarget += Binomial(m, j) * Binomial(v - m, k - j);
  }

  // Every m-subset meeting the set in at least t numbers, as its rank.
  template <typename Visit>
  void ForEachCovered(Bits set, Visit&& visit) const {
    ForEachMeeting(set, m, visit);
  }

  // Every set that covers the m-subset, as its rank among the k-subsets.
  template <typename Visit>
  void ForEachCoveringSet(Bits target, Visit&& visit) const {
    ForEachMeeting(target, k, visit);
  }

  // Every subset of the given size meeting these numbers in t or more.
  template <typename Visit>
  void ForEachMeeting(Bits numbers, int size, Visit&& visit) const {
    covering::ForEachMeeting(numbers, All(), size, t, visit);
  }

  // The m-subsets that a set stops covering (lost) and starts covering
  // (gained) when its number x is replaced by y: those meeting the rest of
  // the set in exactly t - 1 numbers and holding x but not y, or y but not x.
  template <typename Visit>
  void ForEachSwapChange(Bits set, int x, int y, Visit&& visit) const {
    Bits kept = set;
    kept.Clear(x);
    if (m == t) {
      ForEachSwapChangeOfT(kept, x, y, visit);
      return;
    }
    std::array<int, 80> rest{}, out{};
    Bits outside = Without(All(), set);
    outside.Clear(y);
    const int restCount = Elements(kept, rest.data());
    const int outCount = Elements(outside, out.data());
    const Bits withX = Bit(x), withY = Bit(y);
    ForEachChoice(rest.data(), restCount, t - 1, Bits{}, [&](Bits part) {
      ForEachChoice(out.data(), outCount, m - t, part,
                    [&](Bits target) { visit(Rank(target | withX), Rank(target | withY)); });
    });
  }

  // The same for m = t, the case of most searches: every (t - 1)-subset P of
  // the rest of the set, ranked with x or y put in its place among P.
  template <typename Visit>
  void ForEachSwapChangeOfT(Bits kept, int x, int y, Visit&& visit) const {
    std::array<int, 80> rest{};
    const int n = Elements(kept, rest.data());
    const int r = t - 1;
    std::array<int, 8> at{};
    for (int i = 0; i < r; ++i) at[static_cast<std::size_t>(i)] = i;
    for (;;) {
      uint64_t withX = 0, withY = 0;
      int belowX = 0, belowY = 0;
      for (int i = 0; i < r; ++i) {
        const int e = rest[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])];
        const bool aboveX = e > x, aboveY = e > y;
        withX += BinomialFromTable(e, i + 1 + aboveX);
        withY += BinomialFromTable(e, i + 1 + aboveY);
        belowX += !aboveX;
        belowY += !aboveY;
      }
      visit(withX + BinomialFromTable(x, belowX + 1), withY + BinomialFromTable(y, belowY + 1));
      int i = r - 1;
      while (i >= 0 && at[static_cast<std::size_t>(i)] == n - r + i) --i;
      if (i < 0) return;
      ++at[static_cast<std::size_t>(i)];
      for (int j = i + 1; j < r; ++j)
        at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
  }

  Bits All() const { return AllOf(v); }

  int v, k, t, m;
  uint64_t targets;
  uint64_t perSet = 0;     // m-subsets one set covers
  uint64_t perTarget = 0;  // sets that cover one m-subset
};

inline CoverSet ToCoverSet(Bits bits) {
  std::array<int, 80> elements{};
  const int n = Elements(bits, elements.data());
  return CoverSet(elements.begin(), elements.begin() + n);
}

// The sets of a list as bits, the other way round.
inline std::vector<Bits> ToBits(const std::vector<CoverSet>& list) {
  std::vector<Bits> sets;
  for (const CoverSet& set : list) {
    Bits bits;
    for (int i : set) bits.Set(i);
    sets.push_back(bits);
  }
  return sets;
}

inline CoverResult MakeResult(const Space& space, std::vector<Bits> sets, uint64_t uncovered) {
  std::sort(sets.begin(), sets.end(), [](Bits a, Bits b) { return ToCoverSet(a) < ToCoverSet(b); });
  CoverResult result;
  result.targets = space.targets;
  result.uncovered = uncovered;
  for (Bits set : sets) result.sets.push_back(ToCoverSet(set));
  return result;
}

inline std::size_t SetLimit(std::optional<std::size_t> maxSets) {
  return std::min(maxSets.value_or(kMaxCoverSets), kMaxCoverSets);
}

}  // namespace covering
