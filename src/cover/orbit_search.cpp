#include "cover/orbit_search.h"

#include <algorithm>
#include <cmath>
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

std::vector<CoverSet> AnnealInvariantCover(
    const InvariantTables& tables, std::size_t fewerThan, uint64_t moves, uint64_t walk,
    uint64_t seed, const std::function<bool()>& stop,
    const std::function<void(const std::vector<CoverSet>&)>& found) {
  const SubsetOrbits& sets = tables.sets;
  const CoverProblem& p = tables.problem;
  if (fewerThan <= 1 || sets.first.empty() || walk == 0) return {};
  Random random(seed);
  std::vector<uint32_t> count(tables.targetSize.size(), 0);
  uint64_t everyTarget = 0;
  for (uint32_t size : tables.targetSize) everyTarget += size;
  // A move that uncovers one more orbit of the usual size is taken about
  // once in 28, as in the turning search.
  const double temperature =
      0.3 * static_cast<double>(everyTarget) / static_cast<double>(tables.targetSize.size());
  uint64_t uncovered = everyTarget, size = 0;
  std::size_t most = fewerThan - 1;  // the most sets a list may have
  std::vector<uint32_t> chosen;
  const auto take = [&](uint32_t b) {
    for (uint32_t e : tables.covers[b]) uncovered -= count[e]++ == 0 ? tables.targetSize[e] : 0;
    size += sets.size[b];
  };
  const auto drop = [&](uint32_t b) {
    for (uint32_t e : tables.covers[b]) uncovered += --count[e] == 0 ? tables.targetSize[e] : 0;
    size -= sets.size[b];
  };
  const auto fits = [&](uint32_t from, uint32_t to) {
    return to != from && !tables.covers[to].empty() &&
           size - sets.size[from] + sets.size[to] <= most;
  };
  // The orbits by their size, so that a draw can always fill up with the
  // short orbits, which are few.
  std::map<uint32_t, std::vector<uint32_t>> bySize;
  for (uint32_t b = 0; b < sets.first.size(); ++b) {
    if (!tables.covers[b].empty()) bySize[sets.size[b]].push_back(b);
  }
  // Orbits drawn at random among those that fit, while any fits.
  const auto draw = [&] {
    for (; !chosen.empty(); chosen.pop_back()) drop(chosen.back());
    for (;;) {
      uint64_t fitting = 0;
      for (const auto& [orbitSize, orbits] : bySize) {
        if (size + orbitSize <= most) fitting += orbits.size();
      }
      if (fitting == 0) return;
      uint64_t pick = random.Below(fitting);
      for (const auto& [orbitSize, orbits] : bySize) {
        if (size + orbitSize > most) continue;
        if (pick < orbits.size()) {
          take(orbits[pick]);
          chosen.push_back(orbits[pick]);
          break;
        }
        pick -= orbits.size();
      }
    }
  };
  const auto swaps = static_cast<std::size_t>(p.setSize * (p.numbers - p.setSize));
  const bool aimed = !tables.neighbours.empty() && !tables.coveredBits.empty();
  std::vector<CoverSet> best;
  Bits all;
  for (int i = 0; i < p.numbers; ++i) all.Set(i);
  uint64_t walked = walk;  // so that the first move draws
  for (uint64_t move = 0; move < moves; ++move) {
    if ((move & 1023) == 0 && stop && stop()) break;
    if (walked++ >= walk) {
      draw();
      walked = 1;
    }
    if (chosen.empty()) break;
    if (uncovered == 0) {
      best = OrbitsWrittenOut(tables, chosen);
      if (found) found(best);
      most = best.size() - 1;
      if (most == 0) break;
      walked = walk;  // afresh below the list just found
      continue;
    }
    std::size_t i = 0;
    uint32_t next = 0;
    if (aimed) {
      // An uncovered orbit of m-subsets, and one at random of the swaps in
      // the chosen orbits that cover it.
      uint32_t e = 0;
      do {
        e = random.Below(count.size());
      } while (count[e] != 0);
      uint32_t seen = 0;
      for (std::size_t j = 0; j < chosen.size(); ++j) {
        const uint32_t* near = &tables.neighbours[chosen[j] * swaps];
        for (std::size_t k = 0; k < swaps; ++k) {
          const uint32_t o = near[k];
          if (!tables.Covers(o, e) || !fits(chosen[j], o)) continue;
          if (random.Below(++seen) == 0) {
            i = j;
            next = o;
          }
        }
      }
      if (seen == 0) continue;
    } else {
      i = random.Below(chosen.size());
      Bits set = sets.first[chosen[i]];
      const int out = NthElement(set, static_cast<int>(random.Below(p.setSize)));
      const int in =
          NthElement(Without(all, set), static_cast<int>(random.Below(p.numbers - p.setSize)));
      set.Clear(out);
      set.Set(in);
      next = sets.of[Rank(set)];
      if (!fits(chosen[i], next)) continue;
    }
    const uint32_t b = chosen[i];
    const uint64_t before = uncovered;
    drop(b);
    take(next);
    if (uncovered > before &&
        random.Unit() >= std::exp(-static_cast<double>(uncovered - before) / temperature)) {
      drop(next);
      take(b);
      continue;
    }
    chosen[i] = next;
  }
  if (uncovered == 0 && !chosen.empty() && size <= most) {
    best = OrbitsWrittenOut(tables, chosen);
    if (found) found(best);
  }
  return best;
}

}  // namespace covering
