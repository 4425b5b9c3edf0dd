// The search among lists that a turn of the hot numbers maps onto
// themselves: bases moved one number at a time, each standing for all its
// turns.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "cover/coverage.h"
#include "cover/random.h"
#include "cover/run.h"
#include "cover/space.h"

namespace covering {

// How the hot numbers turn: `cycles` rounds of `length` numbers each
// (0..length-1, length..2*length-1, ...) turn by one at once, the rest stay.
struct Turning {
  int length = 0;
  int cycles = 1;
};

// The ways of turning v numbers that leave at most one of them as it is:
// all of them in one round, or in two, three or four rounds of at least
// five. Short rounds make short orbits, so that a list of this shape may
// come closer to the best size than one of whole turns of every number.
inline std::vector<Turning> TurningsOf(int v) {
  std::vector<Turning> turnings;
  for (int cycles = 1; cycles <= 4; ++cycles) {
    for (int fixed = 0; fixed <= 1; ++fixed) {
      const int length = (v - fixed) / cycles;
      if (length >= (cycles == 1 ? 3 : 5) && length * cycles == v - fixed)
        turnings.push_back({length, cycles});
    }
  }
  return turnings;
}

// A search among the lists that a turn of the hot numbers maps onto
// themselves. Each base set stands for its n turns (n the length of a
// round), so a list of n * bases sets has only bases sets to move, and the
// good lists of this shape are often far shorter than any that moving
// single sets reaches in the same time. Every full list it finds is offered
// to the board; where halt says so in a set-up, the search runs no further.
class TurningSearch {
 public:
  TurningSearch(const Space& space, Turning turning, std::size_t bases, uint64_t seed,
                double temperature, BestList& board, const Halt& halt)
      : space_(space),
        n_(turning.length),
        turned_(turning.length * turning.cycles),
        coverage_(space.targets),
        random_(seed),
        temperature_(temperature),
        board_(board),
        halt_(halt) {
    for (std::size_t j = 0; j < bases; ++j) {
      if (Halted()) return;
      Bits set;
      Bits left = space.All();
      for (int i = 0; i < space.k; ++i) {
        const int e =
            NthElement(left, static_cast<int>(random_.Below(static_cast<uint64_t>(left.Count()))));
        set.Set(e);
        left.Clear(e);
      }
      bases_.push_back(set);
      images_.resize(images_.size() + static_cast<std::size_t>(n_));
      SetBase(j, set, +1);
    }
  }

  // Runs until stop(work) says so or one base is left; the shortest full
  // list found, all turns written out once, or empty when none was found.
  template <typename Stop>
  std::vector<Bits> Run(Stop&& stop) {
    uint64_t work = 0, checked = 0;
    for (uint64_t moves = 0; !halted_; ++moves) {
      if (coverage_.Full()) {
        Keep();
        if (bases_.size() <= 1 || !DropWeakestBase()) break;
        work += space_.perSet * static_cast<uint64_t>(n_) * (bases_.size() + 1) * 2;
        continue;  // the base taken out may have covered nothing alone
      }
      work += Move();
      // Stop is asked every 256 moves, and after every millisecond of work
      // however large a move.
      if (((moves & 255) == 0 || work - checked >= kWorkPerSecond / 1000) && stop(work)) break;
      if (work - checked >= kWorkPerSecond / 1000) checked = work;
    }
    return best_;
  }

 private:
  int Turn(int e, int i) const { return e < turned_ ? e - e % n_ + (e % n_ + i) % n_ : e; }
  Bits TurnSet(Bits set, int i) const {
    std::array<int, 80> elements{};
    const int count = Elements(set, elements.data());
    Bits turned;
    for (int j = 0; j < count; ++j) turned.Set(Turn(elements[static_cast<std::size_t>(j)], i));
    return turned;
  }

  // Adds (+1) or takes out (-1) the turns of base j as the count of every
  // m-subset they cover.
  void SetBase(std::size_t j, Bits set, int sign) {
    bases_[j] = set;
    for (int i = 0; i < n_; ++i) {
      const Bits image = TurnSet(set, i);
      images_[j * static_cast<std::size_t>(n_) + static_cast<std::size_t>(i)] = image;
      space_.ForEachCovered(image, [&](uint64_t r) {
        sign > 0 ? Cover(static_cast<uint32_t>(r)) : Uncover(static_cast<uint32_t>(r));
      });
    }
  }

  void Cover(uint32_t r) { coverage_.Cover(r); }
  void Uncover(uint32_t r) { coverage_.Uncover(r); }

  void Keep() {
    std::vector<Bits> all(images_.begin(), images_.end());
    std::sort(all.begin(), all.end(), [](Bits a, Bits b) { return a.w < b.w; });
    all.erase(std::unique(all.begin(), all.end(), [](Bits a, Bits b) { return a.w == b.w; }),
              all.end());
    if (best_.empty() || all.size() < best_.size()) {
      best_ = std::move(all);
      board_.Offer(best_, 0);
    }
  }

  bool Halted() {
    if (halt_ && halt_()) halted_ = true;
    return halted_;
  }

  // Takes out the base whose turns leave the fewest m-subsets uncovered;
  // false when halt says so first.
  bool DropWeakestBase() {
    std::size_t weakest = 0;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (std::size_t j = 0; j < bases_.size(); ++j) {
      if (Halted()) return false;
      SetBase(j, bases_[j], -1);
      if (coverage_.Uncovered() < fewest) {
        fewest = coverage_.Uncovered();
        weakest = j;
      }
      SetBase(j, bases_[j], +1);
    }
    SetBase(weakest, bases_[weakest], -1);
    const std::size_t last = bases_.size() - 1;
    const auto n = static_cast<std::size_t>(n_);
    bases_[weakest] = bases_[last];
    std::copy(images_.begin() + static_cast<std::ptrdiff_t>(last * n), images_.end(),
              images_.begin() + static_cast<std::ptrdiff_t>(weakest * n));
    bases_.pop_back();
    images_.resize(last * n);
    return true;
  }

  // A turn of a base that meets a random uncovered m-subset most is moved
  // one number towards it, in all its turns at once.
  uint64_t Move() {
    const Bits target = Unrank(coverage_.Pick(random_), space_.m, space_.v);
    std::size_t chosen = 0;
    int most = -1;
    uint32_t ties = 0;
    for (std::size_t s = 0; s < images_.size(); ++s) {
      const Bits both{{images_[s].w[0] & target.w[0], images_[s].w[1] & target.w[1]}};
      const int meet = both.Count();
      if (meet > most) {
        most = meet;
        chosen = s;
        ties = 1;
      } else if (meet == most && random_.Below(++ties) == 0) {
        chosen = s;
      }
    }
    const auto n = static_cast<std::size_t>(n_);
    const std::size_t j = chosen / n;
    const int turn = static_cast<int>(chosen % n);
    const Bits image = images_[chosen];
    const Bits leave = Without(image, target), enter = Without(target, image);
    const int x = Turn(
        NthElement(leave, static_cast<int>(random_.Below(static_cast<uint64_t>(leave.Count())))),
        n_ - turn);
    const int y = Turn(
        NthElement(enter, static_cast<int>(random_.Below(static_cast<uint64_t>(enter.Count())))),
        n_ - turn);
    lost_.clear();
    gained_.clear();
    for (int i = 0; i < n_; ++i) {
      space_.ForEachSwapChange(images_[j * n + static_cast<std::size_t>(i)], Turn(x, i), Turn(y, i),
                               [&](uint64_t lost, uint64_t gained) {
                                 lost_.push_back(static_cast<uint32_t>(lost));
                                 gained_.push_back(static_cast<uint32_t>(gained));
                               });
    }
    const std::size_t before = coverage_.Uncovered();
    for (uint32_t r : gained_) Cover(r);
    for (uint32_t r : lost_) Uncover(r);
    const int64_t delta =
        static_cast<int64_t>(coverage_.Uncovered()) - static_cast<int64_t>(before);
    const uint64_t work = images_.size() / 16 + 8 * lost_.size() + 4;
    if (!Accepts(random_, static_cast<double>(delta), temperature_)) {
      for (uint32_t r : lost_) Cover(r);
      for (uint32_t r : gained_) Uncover(r);
      return work;
    }
    Bits moved = bases_[j];
    moved.Clear(x);
    moved.Set(y);
    bases_[j] = moved;
    for (int i = 0; i < n_; ++i) images_[j * n + static_cast<std::size_t>(i)] = TurnSet(moved, i);
    return work;
  }

  const Space& space_;
  int n_;       // the turns of a base
  int turned_;  // the numbers that turn
  std::vector<Bits> bases_;
  std::vector<Bits> images_;  // the n turns of base j at j * n + i
  Coverage coverage_;
  std::vector<uint32_t> lost_, gained_;
  Random random_;
  double temperature_;
  std::vector<Bits> best_;
  BestList& board_;
  const Halt& halt_;
  bool halted_ = false;
};

}  // namespace covering
