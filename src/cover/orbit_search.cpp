#include "cover/orbit_search.h"

#include <algorithm>
#include <limits>
#include <map>

#include "cover/random.h"

namespace covering {
namespace {

// Depth first through the orbits that cover the uncovered target orbit with
// the fewest choices, the orbits of the fewest sets per target first; cut
// where even the best ratio of sets to targets cannot beat the best list.
class OrbitCoverSearch {
 public:
  OrbitCoverSearch(const std::vector<uint32_t>& sizes,
                   const std::vector<std::vector<uint32_t>>& coveredBy,
                   const std::vector<std::vector<uint32_t>>& covers, uint64_t bestCost,
                   uint64_t steps, const std::function<bool()>& stop)
      : sizes_(sizes),
        coveredBy_(coveredBy),
        covers_(covers),
        count_(coveredBy.size(), 0),
        bestCost_(bestCost),
        steps_(steps),
        stop_(stop) {
    for (std::size_t b = 0; b < sizes.size(); ++b) {
      if (!covers[b].empty()) {
        leastRatio_ = std::min(leastRatio_, static_cast<double>(sizes[b]) / covers[b].size());
      }
    }
  }

  // The orbits of the best list found, empty when none beat bestCost.
  std::vector<uint32_t> Run() {
    Search(0, coveredBy_.size());
    return best_;
  }

 private:
  void Search(uint64_t cost, std::size_t uncovered) {
    if (out_ || steps_-- == 0 || ((steps_ & 4095) == 0 && stop_ && stop_())) {
      out_ = true;
      return;
    }
    if (uncovered == 0) {
      bestCost_ = cost;
      best_ = chosen_;
      return;
    }
    const auto least = static_cast<uint64_t>(std::ceil(uncovered * leastRatio_ - 1e-9));
    if (cost + least >= bestCost_) return;
    std::size_t target = 0, fewest = std::numeric_limits<std::size_t>::max();
    for (std::size_t e = 0; e < coveredBy_.size(); ++e) {
      if (count_[e] == 0 && coveredBy_[e].size() < fewest) {
        fewest = coveredBy_[e].size();
        target = e;
      }
    }
    for (uint32_t b : coveredBy_[target]) {
      if (cost + sizes_[b] >= bestCost_) continue;
      std::size_t gained = 0;
      for (uint32_t e : covers_[b]) gained += count_[e]++ == 0;
      chosen_.push_back(b);
      Search(cost + sizes_[b], uncovered - gained);
      chosen_.pop_back();
      for (uint32_t e : covers_[b]) --count_[e];
      if (out_) return;
    }
  }

  const std::vector<uint32_t>& sizes_;
  const std::vector<std::vector<uint32_t>>& coveredBy_;
  const std::vector<std::vector<uint32_t>>& covers_;
  std::vector<uint32_t> count_;
  std::vector<uint32_t> chosen_, best_;
  uint64_t bestCost_;
  uint64_t steps_;
  const std::function<bool()>& stop_;
  double leastRatio_ = std::numeric_limits<double>::max();
  bool out_ = false;
};

}  // namespace

std::vector<CoverSet> InvariantCover(const CoverProblem& p, const NumberLayout& layout,
                                     std::size_t fewerThan, uint64_t steps,
                                     const std::function<bool()>& stop) {
  std::optional<InvariantTables> tables =
      MakeInvariantTables(p, layout, fewerThan, stop, TablesFor::kExactSearch);
  if (!tables) return {};
  // The orbits of the fewest sets per target first.
  for (std::vector<uint32_t>& choices : tables->coveredBy) {
    std::stable_sort(choices.begin(), choices.end(), [&](uint32_t a, uint32_t b) {
      return uint64_t{tables->sets.size[a]} * tables->covers[b].size() <
             uint64_t{tables->sets.size[b]} * tables->covers[a].size();
    });
  }
  OrbitCoverSearch search(tables->sets.size, tables->coveredBy, tables->covers, fewerThan, steps,
                          stop);
  const std::vector<uint32_t> chosen = search.Run();
  if (chosen.empty()) return {};
  return OrbitsWrittenOut(*tables, chosen);
}

namespace {

// The annealing among unions of whole orbits: the orbits chosen, how many
// of each orbit of m-subsets they cover, and the m-subsets left uncovered.
class OrbitAnnealer {
 public:
  OrbitAnnealer(const InvariantTables& tables, std::size_t fewerThan, uint64_t seed)
      : tables_(tables),
        sets_(tables.sets),
        p_(tables.problem),
        random_(seed),
        count_(tables.targetSize.size(), 0),
        most_(fewerThan - 1),
        swaps_(static_cast<std::size_t>(p_.setSize * (p_.numbers - p_.setSize))),
        aimed_(!tables.neighbours.empty() && !tables.coveredBits.empty()),
        all_(AllOf(p_.numbers)) {
    for (uint32_t size : tables.targetSize) uncovered_ += size;
    // A move that uncovers one more orbit of the usual size is taken about
    // once in 28, as in the turning search.
    temperature_ =
        0.3 * static_cast<double>(uncovered_) / static_cast<double>(tables.targetSize.size());
    // The orbits by their size, so that a draw can always fill up with the
    // short orbits, which are few.
    for (uint32_t b = 0; b < sets_.first.size(); ++b) {
      if (!tables.covers[b].empty()) bySize_[sets_.size[b]].push_back(b);
    }
  }

  std::vector<CoverSet> Run(uint64_t moves, uint64_t walk, const std::function<bool()>& stop,
                            const std::function<void(const std::vector<CoverSet>&)>& found) {
    std::vector<CoverSet> best;
    uint64_t walked = walk;  // so that the first move draws
    for (uint64_t move = 0; move < moves; ++move) {
      if ((move & 1023) == 0 && stop && stop()) break;
      if (walked++ >= walk) {
        Draw();
        walked = 1;
      }
      if (chosen_.empty()) break;
      if (uncovered_ == 0) {
        best = OrbitsWrittenOut(tables_, chosen_);
        if (found) found(best);
        most_ = best.size() - 1;
        if (most_ == 0) break;
        walked = walk;  // afresh below the list just found
        continue;
      }
      std::size_t i = 0;
      uint32_t next = 0;
      if (aimed_ ? AimedMove(i, next) : RandomMove(i, next)) TryMove(i, next);
    }
    if (uncovered_ == 0 && !chosen_.empty() && size_ <= most_) {
      best = OrbitsWrittenOut(tables_, chosen_);
      if (found) found(best);
    }
    return best;
  }

 private:
  void Take(uint32_t b) {
    for (uint32_t e : tables_.covers[b]) uncovered_ -= count_[e]++ == 0 ? tables_.targetSize[e] : 0;
    size_ += sets_.size[b];
  }
  void Drop(uint32_t b) {
    for (uint32_t e : tables_.covers[b]) uncovered_ += --count_[e] == 0 ? tables_.targetSize[e] : 0;
    size_ -= sets_.size[b];
  }
  bool Fits(uint32_t from, uint32_t to) const {
    return to != from && !tables_.covers[to].empty() &&
           size_ - sets_.size[from] + sets_.size[to] <= most_;
  }

  // Orbits drawn at random among those that fit, while any fits.
  void Draw() {
    for (; !chosen_.empty(); chosen_.pop_back()) Drop(chosen_.back());
    for (;;) {
      uint64_t fitting = 0;
      for (const auto& [orbitSize, orbits] : bySize_) {
        if (size_ + orbitSize <= most_) fitting += orbits.size();
      }
      if (fitting == 0) return;
      uint64_t pick = random_.Below(fitting);
      for (const auto& [orbitSize, orbits] : bySize_) {
        if (size_ + orbitSize > most_) continue;
        if (pick < orbits.size()) {
          Take(orbits[pick]);
          chosen_.push_back(orbits[pick]);
          break;
        }
        pick -= orbits.size();
      }
    }
  }

  // An uncovered orbit of m-subsets, and one at random of the swaps in the
  // chosen orbits that cover it: chosen orbit i becomes next. False where
  // no swap that fits covers it.
  bool AimedMove(std::size_t& i, uint32_t& next) {
    uint32_t e = 0;
    do {
      e = random_.Below(count_.size());
    } while (count_[e] != 0);
    uint32_t seen = 0;
    for (std::size_t j = 0; j < chosen_.size(); ++j) {
      const uint32_t* near = &tables_.neighbours[chosen_[j] * swaps_];
      for (std::size_t k = 0; k < swaps_; ++k) {
        const uint32_t o = near[k];
        if (!tables_.Covers(o, e) || !Fits(chosen_[j], o)) continue;
        if (random_.Below(++seen) == 0) {
          i = j;
          next = o;
        }
      }
    }
    return seen != 0;
  }

  // One number of the first set of a chosen orbit, both drawn at random,
  // swapped for one outside it, where the orbit this makes fits.
  bool RandomMove(std::size_t& i, uint32_t& next) {
    i = random_.Below(chosen_.size());
    Bits set = sets_.first[chosen_[i]];
    const int out = NthElement(set, static_cast<int>(random_.Below(p_.setSize)));
    const int in =
        NthElement(Without(all_, set), static_cast<int>(random_.Below(p_.numbers - p_.setSize)));
    set.Clear(out);
    set.Set(in);
    next = sets_.of[Rank(set)];
    return Fits(chosen_[i], next);
  }

  // Chosen orbit i becomes next where the annealing takes the move.
  void TryMove(std::size_t i, uint32_t next) {
    const uint32_t b = chosen_[i];
    const uint64_t before = uncovered_;
    Drop(b);
    Take(next);
    if (!Accepts(random_, static_cast<double>(uncovered_) - static_cast<double>(before),
                 temperature_)) {
      Drop(next);
      Take(b);
      return;
    }
    chosen_[i] = next;
  }

  const InvariantTables& tables_;
  const SubsetOrbits& sets_;
  const CoverProblem& p_;
  Random random_;
  std::vector<uint32_t> count_;  // the chosen orbits covering each orbit of m-subsets
  uint64_t uncovered_ = 0;       // m-subsets, not orbits
  uint64_t size_ = 0;            // sets in the chosen orbits
  std::size_t most_;             // the most sets a list may have
  std::vector<uint32_t> chosen_;
  double temperature_ = 1;
  std::map<uint32_t, std::vector<uint32_t>> bySize_;
  const std::size_t swaps_;
  const bool aimed_;
  const Bits all_;
};

}  // namespace

std::vector<CoverSet> AnnealInvariantCover(
    const InvariantTables& tables, std::size_t fewerThan, uint64_t moves, uint64_t walk,
    uint64_t seed, const std::function<bool()>& stop,
    const std::function<void(const std::vector<CoverSet>&)>& found) {
  if (fewerThan <= 1 || tables.sets.first.empty() || walk == 0) return {};
  return OrbitAnnealer(tables, fewerThan, seed).Run(moves, walk, stop, found);
}

}  // namespace covering
