#include "cover/priorities.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "cover/coverage.h"
#include "cover/hot_subsets.h"
#include "cover/random.h"
#include "cover/space.h"

namespace covering {
namespace {

// A change of the holes of every promise, compared first by the first.
using Change = std::vector<int64_t>;

bool Worse(const Change& change) {
  for (int64_t c : change) {
    if (c != 0) return c > 0;
  }
  return false;
}

bool Less(const Change& a, const Change& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// The sets of a list with what every promise's m-subsets are covered by.
class Standing {
 public:
  Standing(const PriorityProblem& problem, const std::vector<CoverSet>& sets) {
    for (const Promise& p : problem.promises) {
      spaces_.emplace_back(CoverProblem{problem.numbers, problem.setSize, p.t, p.m});
      coverages_.emplace_back(spaces_.back().targets);
    }
    for (Bits set : ToBits(sets)) Add(set);
  }

  void Add(Bits set) {
    sets_.push_back(set);
    ForEachPromise(set, [](Coverage& c, uint64_t r) { c.Cover(static_cast<uint32_t>(r)); });
  }
  void Drop(std::size_t at) {
    ForEachPromise(sets_[at], [](Coverage& c, uint64_t r) { c.Uncover(static_cast<uint32_t>(r)); });
    sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(at));
  }

  // The holes each promise would gain without the set.
  Change LossWithout(std::size_t at) {
    Change loss(spaces_.size(), 0);
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
      spaces_[i].ForEachCovered(sets_[at],
                                [&](uint64_t r) { loss[i] += coverages_[i].Count(r) == 1; });
    }
    return loss;
  }

  // The holes of each promise a set would close, as a change.
  Change Closing(Bits set) {
    Change change(spaces_.size(), 0);
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
      spaces_[i].ForEachCovered(set, [&](uint64_t r) { change[i] -= coverages_[i].Count(r) == 0; });
    }
    return change;
  }

  Change SwapChange(std::size_t at, int x, int y) {
    Change change(spaces_.size(), 0);
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
      const Coverage& c = coverages_[i];
      spaces_[i].ForEachSwapChange(sets_[at], x, y, [&](uint64_t lost, uint64_t gained) {
        change[i] += c.Count(lost) == 1;
        change[i] -= c.Count(gained) == 0;
      });
    }
    return change;
  }

  void Swap(std::size_t at, int x, int y) {
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
      Coverage& c = coverages_[i];
      lost_.clear();
      gained_.clear();
      spaces_[i].ForEachSwapChange(sets_[at], x, y, [&](uint64_t lost, uint64_t gained) {
        lost_.push_back(static_cast<uint32_t>(lost));
        gained_.push_back(static_cast<uint32_t>(gained));
      });
      for (uint32_t r : gained_) c.Cover(r);
      for (uint32_t r : lost_) c.Uncover(r);
    }
    sets_[at].Clear(x);
    sets_[at].Set(y);
  }

  // The first promise not kept, or none.
  std::optional<std::size_t> FirstOpen() const {
    for (std::size_t i = 0; i < coverages_.size(); ++i) {
      if (!coverages_[i].Full()) return i;
    }
    return std::nullopt;
  }
  // An m-subset the promise misses, as bits.
  Bits PickHole(std::size_t promise, Random& random) const {
    const Space& space = spaces_[promise];
    return Unrank(coverages_[promise].Pick(random), space.m, space.v);
  }
  std::vector<uint64_t> Holes() const {
    std::vector<uint64_t> holes;
    for (const Coverage& c : coverages_) holes.push_back(c.Uncovered());
    return holes;
  }
  const std::vector<Bits>& Sets() const { return sets_; }

 private:
  template <typename Visit>
  void ForEachPromise(Bits set, Visit&& visit) {
    for (std::size_t i = 0; i < spaces_.size(); ++i)
      spaces_[i].ForEachCovered(set, [&](uint64_t r) { visit(coverages_[i], r); });
  }

  std::vector<Space> spaces_;
  std::vector<Coverage> coverages_;
  std::vector<Bits> sets_;
  std::vector<uint32_t> lost_, gained_;
};

std::vector<CoverSet> ToList(const std::vector<Bits>& sets) {
  std::vector<CoverSet> list;
  for (Bits set : sets) list.push_back(ToCoverSet(set));
  std::sort(list.begin(), list.end());
  return list;
}

// Drops the set whose loss is least, ties to the first, of those after the
// fixed ones; false, and nothing dropped, when the search must end first.
bool DropTheLeastUsed(Standing& standing, std::size_t fixed, const std::function<bool()>& halt) {
  std::size_t least = fixed;
  Change leastLoss;
  for (std::size_t at = fixed; at < standing.Sets().size(); ++at) {
    // Weighing a set of a large problem takes a millisecond or more.
    if (halt && halt()) return false;
    Change loss = standing.LossWithout(at);
    if (at == fixed || Less(loss, leastLoss)) {
      least = at;
      leastLoss = std::move(loss);
    }
  }
  standing.Drop(least);
  return true;
}

}  // namespace

std::vector<uint64_t> HolesInOrder(const PriorityProblem& problem,
                                   const std::vector<CoverSet>& sets) {
  return Standing(problem, sets).Holes();
}

uint64_t PriorityTargets(const PriorityProblem& problem) {
  uint64_t targets = 0;
  for (const Promise& p : problem.promises) targets += Binomial(problem.numbers, p.m);
  return targets;
}

PriorityList KeepInOrder(const PriorityProblem& problem, const std::vector<CoverSet>& start,
                         const PrioritySearchOptions& options) {
  Standing standing(problem, start);
  Random random(options.seed);
  PriorityList shortest{ToList(standing.Sets()), standing.Holes()};
  const auto shortestYet = [&] {
    if (!standing.FirstOpen() && standing.Sets().size() < shortest.sets.size())
      shortest = {ToList(standing.Sets()), standing.Holes()};
  };
  for (uint64_t move = 0; move < options.moves; ++move) {
    // A move of a large problem weighs thousands of subsets for each pair
    // of numbers: the stop is asked before every one.
    if (options.halt && options.halt()) break;
    const std::optional<std::size_t> open = standing.FirstOpen();
    if (!open) {
      shortestYet();
      if (!options.shrink || standing.Sets().size() <= std::max<std::size_t>(1, options.fixed))
        break;
      if (!DropTheLeastUsed(standing, options.fixed, options.halt)) break;
      continue;
    }
    // A set moved towards a hole of the first promise not kept: one of its
    // numbers outside the hole for one of the hole's it lacks.
    const Bits hole = standing.PickHole(*open, random);
    if (standing.Sets().size() <= options.fixed) break;
    const std::size_t at = options.fixed + random.Below(standing.Sets().size() - options.fixed);
    const Bits set = standing.Sets()[at];
    std::array<int, 80> leaving{}, entering{};
    const int leaveCount = Elements(Without(set, hole), leaving.data());
    const int enterCount = Elements(Without(hole, set), entering.data());
    if (leaveCount == 0 || enterCount == 0) continue;
    Change bestChange;
    int x = -1, y = -1;
    uint64_t ties = 0;
    for (int out = 0; out < leaveCount; ++out) {
      for (int in = 0; in < enterCount; ++in) {
        const int leave = leaving[static_cast<std::size_t>(out)];
        const int enter = entering[static_cast<std::size_t>(in)];
        Change change = standing.SwapChange(at, leave, enter);
        if (x < 0 || Less(change, bestChange)) {
          bestChange = std::move(change);
          ties = 1;
        } else if (change != bestChange || random.Below(++ties) != 0) {
          continue;
        }
        x = leave;
        y = enter;
      }
    }
    if (Worse(bestChange)) continue;
    standing.Swap(at, x, y);
    shortestYet();
  }
  shortestYet();
  // No move made a promise miss more unless one before it missed less, so
  // the list as it stands is the best of its size.
  return options.shrink ? shortest : PriorityList{ToList(standing.Sets()), standing.Holes()};
}

PriorityList AddInOrder(const PriorityProblem& problem, const std::vector<CoverSet>& start,
                        std::size_t mostSets, const PrioritySearchOptions& options) {
  constexpr int kTries = 300;
  Standing standing(problem, start);
  Random random(options.seed);
  const int v = problem.numbers;
  while (standing.Sets().size() < mostSets) {
    if (options.halt && options.halt()) break;
    const std::optional<std::size_t> open = standing.FirstOpen();
    if (!open) break;
    Bits best;
    Change bestGain;
    bool halted = false;
    for (int tried = 0; tried < kTries && !halted; ++tried) {
      // A candidate of a large problem takes milliseconds: the stop is
      // asked before each.
      halted = tried > 0 && options.halt && options.halt();
      Bits set = standing.PickHole(*open, random);
      while (set.Count() < problem.setSize)
        set.Set(static_cast<int>(random.Below(static_cast<uint64_t>(v))));
      Change gain = standing.Closing(set);
      if (tried == 0 || Less(gain, bestGain)) {
        best = set;
        bestGain = std::move(gain);
      }
    }
    if (halted) break;
    standing.Add(best);
  }
  // In the order they stand: the start's sets first, then those added.
  PriorityList list{{}, standing.Holes()};
  for (Bits set : standing.Sets()) list.sets.push_back(ToCoverSet(set));
  return list;
}

std::vector<int> SureMatches(int numbers, const std::vector<CoverSet>& sets, int most) {
  std::vector<int> sure(static_cast<std::size_t>(most) + 1, 0);
  if (sets.empty()) return sure;
  const int setSize = static_cast<int>(sets.front().size());
  for (int j = 1; j <= std::min(most, numbers); ++j) {
    // The most t with no hole of "t if j", tried upwards.
    for (int t = 1; t <= std::min(j, setSize); ++t) {
      const PriorityProblem asked{numbers, setSize, {{t, j}}};
      if (HolesInOrder(asked, sets).front() != 0) break;
      sure[static_cast<std::size_t>(j)] = t;
    }
  }
  return sure;
}

}  // namespace covering
