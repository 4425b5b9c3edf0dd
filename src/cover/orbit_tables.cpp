/*
 * Turns a layout's generators into the tables both orbit searches read. A flood fill over subset
 * ranks gives each m-subset and each set the id of its orbit, and one representative of each
 * target orbit then settles which set orbits cover it. The annealing also gets a bit table and a
 * table of single swaps, where they fit. The set orbits must be complete before coverage is
 * recorded, since coverage looks ids up by rank; the same rank table later turns chosen ids back
 * into sets.
 */
#include "cover/orbit_tables.h"

#include <algorithm>
#include <array>
#include <limits>

#include "cover/space.h"
#include "wheel/binomial.h"

namespace covering {
namespace {

// Marks a rank without an orbit yet; real ids stay below the orbit limits, so none can equal it.
constexpr uint32_t kNoOrbit = std::numeric_limits<uint32_t>::max();

Bits Permute(Bits set, const std::vector<int>& permutation) {
  std::array<int, 80> elements{};
  const int n = Elements(set, elements.data());
  Bits image;
  for (int i = 0; i < n; ++i) {
    image.Set(permutation[static_cast<std::size_t>(elements[static_cast<std::size_t>(i)])]);
  }
  return image;
}

// Every subset reached from `first` by the generators, `first` included.
template <typename Visit>
void ForEachInOrbit(Bits first, const NumberLayout& layout, std::vector<uint32_t>& mark,
                    uint32_t id, Visit&& visit) {
  // Images under the generators alone suffice: in a finite group an inverse is a power of the
  // generator. Marking on push, not on pop, keeps a subset from being visited twice, so the visits
  // count the orbit's size.
  std::vector<Bits> open{first};
  mark[Rank(first)] = id;
  while (!open.empty()) {
    const Bits set = open.back();
    open.pop_back();
    visit(set);
    for (const std::vector<int>& generator : layout.generators) {
      const Bits image = Permute(set, generator);
      const uint64_t rank = Rank(image);
      if (mark[rank] != id) {
        mark[rank] = id;
        open.push_back(image);
      }
    }
  }
}

// Empty when there are more than `most` orbits, or when stop() says so
// (asked every 64 Ki subsets, so that Ctrl-C is not kept waiting).
SubsetOrbits FindOrbits(int v, int size, const NumberLayout& layout, std::size_t most,
                        const std::function<bool()>& stop) {
  SubsetOrbits orbits;
  orbits.of.assign(Binomial(v, size), kNoOrbit);
  for (uint64_t rank = 0; rank < orbits.of.size(); ++rank) {
    if ((rank & 0xffff) == 0xffff && stop && stop()) return {};
    // Ranks rise, so an unmarked one is the lowest of its orbit and becomes the representative.
    if (orbits.of[rank] != kNoOrbit) continue;
    // Asked only when a further orbit turns up, so exactly `most` orbits still pass.
    if (orbits.first.size() == most) return {};
    const auto id = static_cast<uint32_t>(orbits.first.size());
    const Bits first = Unrank(rank, size, v);
    uint32_t members = 0;
    ForEachInOrbit(first, layout, orbits.of, id, [&](Bits) { ++members; });
    orbits.first.push_back(first);
    orbits.size.push_back(members);
  }
  return orbits;
}

// Beyond these the exact search over orbits would hardly get anywhere.
constexpr std::size_t kMostTargetOrbits = 2'000;
constexpr std::size_t kMostSetOrbits = 200'000;
// The most orbits one swap away that the annealing tables: 16 MB.
constexpr std::size_t kMostNeighbours = 4'000'000;
// The most words of the table of which orbits cover which: 32 MB.
constexpr std::size_t kMostCoveredWords = 4'000'000;

}  // namespace

// Estimates work as subsets ranked plus sets met by one representative per target orbit, taking
// targets / order as the orbit count. With 7 numbers, sets of 3, m = 3, t = 2 and order 7:
// perTarget is 3 * 4 + 1 = 13, the total 35 + 35 + 5 * 13 = 135.
double InvariantCoverTables(const CoverProblem& p, const NumberLayout& layout) {
  double perTarget = 0;
  for (int j = p.t; j <= std::min(p.setSize, p.m); ++j) {
    perTarget += static_cast<double>(Binomial(p.m, j) * Binomial(p.numbers - p.m, p.setSize - j));
  }
  const auto targets = static_cast<double>(Binomial(p.numbers, p.m));
  return static_cast<double>(Binomial(p.numbers, p.setSize)) + targets +
         targets / static_cast<double>(layout.order) * perTarget;
}

bool OrbitsFitTables(const CoverProblem& p) {
  return Binomial(p.numbers, p.setSize) <= kMaxOrbitTable &&
         Binomial(p.numbers, p.m) <= kMaxOrbitTable;
}

PaidLayouts LayoutsPaidFor(const CoverProblem& problem, const std::vector<NumberLayout>& layouts,
                           double budget) {
  PaidLayouts paid;
  for (; paid.count < layouts.size(); ++paid.count) {
    const double more = InvariantCoverTables(problem, layouts[paid.count]);
    // Stops at the first layout over budget, even if a later one would fit, so the paid layouts
    // are a prefix of the list.
    if (paid.tables + more > budget) break;
    paid.tables += more;
  }
  return paid;
}

std::optional<InvariantTables> MakeInvariantTables(const CoverProblem& p,
                                                   const NumberLayout& layout,
                                                   std::size_t fewerThan,
                                                   const std::function<bool()>& stop,
                                                   TablesFor use) {
  if (!OrbitsFitTables(p)) return std::nullopt;
  SubsetOrbits targets = FindOrbits(p.numbers, p.m, layout, kMostTargetOrbits, stop);
  if (targets.first.empty()) return std::nullopt;
  // Only representatives and sizes of the target orbits are needed from here on, so the rank table
  // is freed.
  targets.of = {};
  InvariantTables tables;
  tables.problem = p;
  tables.sets = FindOrbits(p.numbers, p.setSize, layout, kMostSetOrbits, stop);
  tables.targetSize = std::move(targets.size);
  const SubsetOrbits& sets = tables.sets;
  if (sets.first.empty()) return std::nullopt;

  const Bits all = AllOf(p.numbers);
  tables.coveredBy.resize(targets.first.size());
  tables.covers.resize(sets.first.size());
  // The last target orbit that recorded each set orbit, so that several sets of one orbit meeting
  // the same target enter it once.
  std::vector<uint32_t> seen(sets.first.size(), kNoOrbit);
  for (uint32_t e = 0; e < targets.first.size(); ++e) {
    if (stop && stop()) return std::nullopt;
    // One representative is enough: a permutation keeps the size of an intersection, so an orbit
    // covering it covers its whole orbit.
    ForEachMeeting(targets.first[e], all, p.setSize, p.t, [&](uint64_t rank) {
      const uint32_t b = sets.of[rank];
      // An orbit this large is too long a list by itself. Its `covers` entry stays empty, which
      // the searches read as unusable.
      if (seen[b] == e || sets.size[b] >= fewerThan) return;
      seen[b] = e;
      tables.coveredBy[e].push_back(b);
      tables.covers[b].push_back(e);
    });
    // A target that no remaining orbit covers rules out every list below fewerThan.
    if (tables.coveredBy[e].empty()) return std::nullopt;
  }
  if (use == TablesFor::kExactSearch) return tables;
  if (targets.first.size() * tables.RowWords() <= kMostCoveredWords) {
    tables.coveredBits.assign(targets.first.size() * tables.RowWords(), 0);
    for (uint32_t e = 0; e < targets.first.size(); ++e) {
      // Bit b of row e: orbit 70 is bit 6 of the row's word 1.
      for (uint32_t b : tables.coveredBy[e])
        tables.coveredBits[e * tables.RowWords() + b / 64] |= uint64_t{1} << (b % 64);
    }
  }
  const auto swaps = static_cast<std::size_t>(p.setSize * (p.numbers - p.setSize));
  // For sets of 6 from 27 numbers, swaps is 6 * 21 = 126, so up to 31,746 orbits fit. Otherwise
  // the table stays empty and the annealing draws its swaps at random.
  if (sets.first.size() * swaps <= kMostNeighbours) {
    tables.neighbours.reserve(sets.first.size() * swaps);
    // Orbit b's swaps fill the entries from b * swaps on, the layout the annealing indexes by, so
    // no swap may be skipped here, even one leading to an unusable orbit.
    for (const Bits first : sets.first) {
      if (stop && stop()) return std::nullopt;
      for (int out = 0; out < p.numbers; ++out) {
        if (!first.Has(out)) continue;
        for (int in = 0; in < p.numbers; ++in) {
          if (first.Has(in)) continue;
          Bits swapped = first;
          swapped.Clear(out);
          swapped.Set(in);
          tables.neighbours.push_back(sets.of[Rank(swapped)]);
        }
      }
    }
  }
  return tables;
}

std::vector<CoverSet> OrbitsWrittenOut(const InvariantTables& tables,
                                       const std::vector<uint32_t>& chosen) {
  // Flags make an orbit chosen twice count once, so the list can be shorter than the sum of the
  // chosen sizes.
  std::vector<bool> taken(tables.sets.first.size(), false);
  for (uint32_t b : chosen) taken[b] = true;
  std::vector<CoverSet> list;
  const CoverProblem& p = tables.problem;
  for (uint64_t rank = 0; rank < tables.sets.of.size(); ++rank) {
    if (!taken[tables.sets.of[rank]]) continue;
    list.push_back(ToCoverSet(Unrank(rank, p.setSize, p.numbers)));
  }
  std::sort(list.begin(), list.end());
  return list;
}

}  // namespace covering
