// The orbits of a layout's group on the sets and on the m-subsets, and the
// tables of which orbits of sets cover which orbits of m-subsets, that the
// searches among invariant lists read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cover/hot_subsets.h"
#include "cover/number_layouts.h"
#include "cover/vocabulary.h"

namespace covering {

// The most subsets of one size whose orbits the search tables.
inline constexpr uint64_t kMaxOrbitTable = 4'000'000;

// The subsets InvariantCover visits to table the orbits before its search
// (about): both sizes of subsets, and the sets covering one member of each
// orbit of m-subsets.
double InvariantCoverTables(const CoverProblem& problem, const NumberLayout& layout);

// Whether the sets and the m-subsets are both few enough to table.
bool OrbitsFitTables(const CoverProblem& problem);

// The first layouts, in order, whose tables a budget of so many subset
// visits pays, and the visits their tables take.
struct PaidLayouts {
  std::size_t count = 0;
  double tables = 0;
};
PaidLayouts LayoutsPaidFor(const CoverProblem& problem, const std::vector<NumberLayout>& layouts,
                           double budget);

// The orbits of the subsets of one size under a layout's group.
struct SubsetOrbits {
  std::vector<uint32_t> of;    // the orbit of each subset, by its rank
  std::vector<Bits> first;     // one subset of each orbit
  std::vector<uint32_t> size;  // the subsets in each orbit
};

// What a search among a layout's invariant lists reads: the orbits of
// sets, the sizes of the orbits of m-subsets, and which orbits of sets
// cover a member (and so, turned, every member) of which orbits of
// m-subsets. Orbits of fewerThan sets or more are left out.
struct InvariantTables {
  CoverProblem problem;
  SubsetOrbits sets;
  std::vector<uint32_t> targetSize;
  std::vector<std::vector<uint32_t>> coveredBy;  // by orbit of m-subsets
  std::vector<std::vector<uint32_t>> covers;     // by orbit of sets, ascending
  // The orbits one swap of a number in the first set of each orbit makes,
  // setSize * (numbers - setSize) of them an orbit; empty when they would
  // take more than 16 MB.
  std::vector<uint32_t> neighbours;
  // Row e has bit b when orbit b of sets covers orbit e of m-subsets; empty
  // when it would take more than 32 MB.
  std::vector<uint64_t> coveredBits;
  std::size_t RowWords() const { return (sets.first.size() + 63) / 64; }
  bool Covers(uint32_t b, uint32_t e) const {
    return (coveredBits[e * RowWords() + b / 64] >> (b % 64)) & 1;
  }
};

// Which search the tables are for: the annealing reads neighbours and
// coveredBits too, the exact search does not.
enum class TablesFor { kExactSearch, kAnnealing };

// Empty when the subsets are too many to table, the orbits of m-subsets
// more than 2,000 or those of sets more than 200,000, an m-subset no orbit
// below fewerThan covers, or when stop() says so.
std::optional<InvariantTables> MakeInvariantTables(const CoverProblem& problem,
                                                   const NumberLayout& layout,
                                                   std::size_t fewerThan,
                                                   const std::function<bool()>& stop,
                                                   TablesFor use);

// The sets of the chosen orbits, ascending.
std::vector<CoverSet> OrbitsWrittenOut(const InvariantTables& tables,
                                       const std::vector<uint32_t>& chosen);

}  // namespace covering
