// The local search that moves single sets: a fixed number of sets, each move
// one number of one set towards an uncovered m-subset, worse moves taken as
// in simulated annealing; the work it counts, and what each search shows the
// others while several run side by side.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "cover/coverage.h"
#include "cover/random.h"
#include "cover/run.h"
#include "cover/space.h"

namespace covering {

// The work of one round of the searches between their exchanges.
constexpr uint64_t kRoundWork = static_cast<uint64_t>(kWorkPerSecond / 4);

// The m-subsets a move weighs at most, over all the swaps it compares.
constexpr uint64_t kMoveWork = 20'000;

// One independent local search: a fixed number of sets, moved one number at
// a time towards an uncovered m-subset, worse moves taken with the
// probability of simulated annealing; a full cover (or one within the
// m-subsets the board allows uncovered) is kept and the search goes on with
// one set fewer. Every list it keeps is offered to the board.
// Where halt says so in a set-up (the sets added, the weakest set sought),
// the search is left as it stands and runs no further.
class Annealer {
 public:
  Annealer(const Space& space, const std::vector<Bits>& start, uint64_t startUncovered,
           uint64_t seed, double temperature, BestList& board, const Halt& halt)
      : space_(space),
        coverage_(space.targets),
        holders_(static_cast<std::size_t>(space.v)),
        random_(seed),
        temperature_(temperature),
        board_(board),
        halt_(halt) {
    best_ = start;
    bestUncovered_ = startUncovered;
    if (!AddAll(start)) return;
    swapChanges_ =
        Binomial(space.k - 1, space.t - 1) * Binomial(space.v - space.k - 1, space.m - space.t);
    lost_.reserve(swapChanges_);
    gained_.reserve(lost_.capacity());
  }

  // Runs until stop says so; stop is asked every few hundred moves with the
  // work done so far.
  template <typename Stop>
  void Run(Stop&& stop) {
    uint64_t& work = work_;
    while (!halted_) {
      // Stop is asked about every millisecond of work, however large a move.
      const uint64_t checked = work;
      for (int i = 0; i < 256 && work - checked < kWorkPerSecond / 1000; ++i) {
        // Full, or within the m-subsets allowed uncovered.
        if (coverage_.Uncovered() <= board_.Allowed()) {
          if (sets_.size() < best_.size() || bestUncovered_ > board_.Allowed()) Keep();
          if (sets_.size() <= 1 || stop(work) || !DropWeakestSet()) return;
          work += space_.perSet * sets_.size();
        }
        work += Move();
      }
      if (coverage_.Uncovered() < bestUncovered_ && sets_.size() <= best_.size()) Keep();
      if (stop(work)) return;
    }
  }

  const std::vector<Bits>& Best() const { return best_; }
  uint64_t BestUncovered() const { return bestUncovered_; }

  // Goes on from another search's best list instead of its own.
  void Adopt(const std::vector<Bits>& sets, uint64_t uncovered) {
    sets_.clear();
    coverage_.Reset();
    for (auto& holders : holders_) holders.clear();
    best_ = sets;
    bestUncovered_ = uncovered;
    work_ += space_.targets + space_.perSet * sets.size();
    AddAll(sets);
  }

 private:
  void Keep() {
    best_ = sets_;
    bestUncovered_ = coverage_.Uncovered();
    board_.Offer(best_, bestUncovered_);
  }

  // False, and the search halted, when halt says so before the last set.
  bool AddAll(const std::vector<Bits>& sets) {
    for (Bits set : sets) {
      if (halt_ && halt_()) {
        halted_ = true;
        return false;
      }
      Add(set);
    }
    return true;
  }

  void Cover(uint32_t r) { coverage_.Cover(r); }
  void Uncover(uint32_t r) { coverage_.Uncover(r); }

  void Add(Bits set) {
    const std::size_t i = sets_.size();
    sets_.push_back(set);
    const std::size_t words = (sets_.size() + 63) / 64;
    for (auto& holders : holders_) holders.resize(words, 0);
    MarkHolders(i, set, true);
    space_.ForEachCovered(set, [&](uint64_t r) { Cover(static_cast<uint32_t>(r)); });
  }

  // holders_[e] has bit i when set i holds number e.
  void MarkHolders(std::size_t i, Bits set, bool on) {
    std::array<int, 80> elements{};
    const int n = Elements(set, elements.data());
    for (int j = 0; j < n; ++j) {
      uint64_t& word =
          holders_[static_cast<std::size_t>(elements[static_cast<std::size_t>(j)])][i / 64];
      const uint64_t bit = uint64_t{1} << (i % 64);
      word = on ? word | bit : word & ~bit;
    }
  }

  // Takes out the set whose loss uncovers the fewest m-subsets; false, and
  // the search halted, when halt says so first.
  bool DropWeakestSet() {
    std::size_t weakest = 0;
    uint64_t fewest = std::numeric_limits<uint64_t>::max();
    for (std::size_t i = 0; i < sets_.size(); ++i) {
      if (halt_ && halt_()) {
        halted_ = true;
        return false;
      }
      uint64_t alone = 0;
      space_.ForEachCovered(sets_[i], [&](uint64_t r) { alone += coverage_.Count(r) == 1; });
      if (alone < fewest) {
        fewest = alone;
        weakest = i;
      }
    }
    space_.ForEachCovered(sets_[weakest], [&](uint64_t r) { Uncover(static_cast<uint32_t>(r)); });
    const std::size_t last = sets_.size() - 1;
    MarkHolders(weakest, sets_[weakest], false);
    MarkHolders(last, sets_[last], false);
    sets_[weakest] = sets_[last];
    sets_.pop_back();
    if (weakest != last) MarkHolders(weakest, sets_[weakest], true);
    return true;
  }

  // A random set among those sharing the most numbers with the target:
  // the sets' counts of the target's numbers added bit-sliced, 64 sets a word.
  std::size_t ClosestSet(Bits target) {
    std::array<int, 80> elements{};
    const int n = Elements(target, elements.data());
    const std::size_t words = (sets_.size() + 63) / 64;
    planes_.assign(3 * words, 0);
    for (std::size_t w = 0; w < words; ++w) {
      uint64_t c0 = 0, c1 = 0, c2 = 0;
      for (int j = 0; j < n; ++j) {
        const uint64_t x =
            holders_[static_cast<std::size_t>(elements[static_cast<std::size_t>(j)])][w];
        const uint64_t carry0 = c0 & x;
        c0 ^= x;
        const uint64_t carry1 = c1 & carry0;
        c1 ^= carry0;
        c2 |= carry1;
      }
      planes_[3 * w] = c0;
      planes_[3 * w + 1] = c1;
      planes_[3 * w + 2] = c2;
    }
    const uint64_t tail =
        sets_.size() % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (sets_.size() % 64)) - 1;
    for (int level = space_.t - 1; level >= 0; --level) {
      uint64_t total = 0;
      for (std::size_t w = 0; w < words; ++w)
        total += std::popcount(LevelMask(w, level, words, tail));
      if (total == 0) continue;
      uint64_t pick = random_.Below(total);
      for (std::size_t w = 0;; ++w) {
        uint64_t mask = LevelMask(w, level, words, tail);
        const uint64_t here = static_cast<uint64_t>(std::popcount(mask));
        if (pick < here) {
          for (; pick > 0; --pick) mask &= mask - 1;
          return 64 * w + static_cast<std::size_t>(std::countr_zero(mask));
        }
        pick -= here;
      }
    }
    return random_.Below(sets_.size());
  }

  uint64_t LevelMask(std::size_t w, int level, std::size_t words, uint64_t tail) const {
    uint64_t mask = w + 1 == words ? tail : ~uint64_t{0};
    for (int plane = 0; plane < 3; ++plane) {
      const uint64_t bits = planes_[3 * w + static_cast<std::size_t>(plane)];
      mask &= (level >> plane) & 1 ? bits : ~bits;
    }
    return mask;
  }

  // One proposed move; returns the work it took.
  uint64_t Move() {
    if (coverage_.Full()) return 1;
    const uint32_t targetRank = coverage_.Pick(random_);
    const Bits target = Unrank(targetRank, space_.m, space_.v);
    // A set that meets the target in t - 1 numbers covers it after one
    // swap; without one, a set that meets it most comes one number closer.
    const std::size_t chosen = ClosestSet(target);
    const Bits set = sets_[chosen];
    const Bits leave = Without(set, target), enter = Without(target, set);
    // Of the swaps that bring the set to the target, the one that loses
    // least, ties broken at random.
    std::array<int, 80> leaving{}, entering{};
    const int leaveCount = Elements(leave, leaving.data());
    const int enterCount = Elements(enter, entering.data());
    int x = -1, y = -1;
    int64_t delta = std::numeric_limits<int64_t>::max();
    uint32_t ties = 0;
    uint64_t work = sets_.size() / 16 + 4;
    // On large problems only a few swaps, drawn at random, are weighed.
    const int swaps = leaveCount * enterCount;
    const int weighed = static_cast<int>(
        std::clamp<uint64_t>(kMoveWork / (swapChanges_ + 1), 1, static_cast<uint64_t>(swaps)));
    for (int s = 0; s < weighed; ++s) {
      {
        const int pair =
            weighed == swaps ? s : static_cast<int>(random_.Below(static_cast<uint64_t>(swaps)));
        int64_t change = 0;
        const int out = leaving[static_cast<std::size_t>(pair / enterCount)];
        const int in = entering[static_cast<std::size_t>(pair % enterCount)];
        space_.ForEachSwapChange(set, out, in, [&](uint64_t lost, uint64_t gained) {
          change += coverage_.Count(lost) == 1;
          change -= coverage_.Count(gained) == 0;
          work += 4;
        });
        if (change < delta) {
          delta = change;
          ties = 1;
          x = out;
          y = in;
        } else if (change == delta && random_.Below(++ties) == 0) {
          x = out;
          y = in;
        }
      }
    }
    lost_.clear();
    gained_.clear();
    space_.ForEachSwapChange(set, x, y, [&](uint64_t lost, uint64_t gained) {
      lost_.push_back(static_cast<uint32_t>(lost));
      gained_.push_back(static_cast<uint32_t>(gained));
    });
    if (!Accepts(random_, static_cast<double>(delta), temperature_)) return work;
    for (uint32_t r : gained_) Cover(r);
    for (uint32_t r : lost_) Uncover(r);
    MarkHolders(chosen, set, false);
    sets_[chosen].Clear(x);
    sets_[chosen].Set(y);
    MarkHolders(chosen, sets_[chosen], true);
    return work + 2 * lost_.size();
  }

  const Space& space_;
  std::vector<Bits> sets_;
  Coverage coverage_;
  std::vector<uint32_t> lost_, gained_;
  uint64_t swapChanges_ = 0;  // the m-subsets one swap changes, each way
  std::vector<std::vector<uint64_t>> holders_;
  std::vector<uint64_t> planes_;
  Random random_;
  double temperature_;
  std::vector<Bits> best_;
  uint64_t bestUncovered_ = 0;
  uint64_t work_ = 0;
  BestList& board_;
  const Halt& halt_;
  bool halted_ = false;
};

}  // namespace covering
