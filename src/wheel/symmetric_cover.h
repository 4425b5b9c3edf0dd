// Lists that a group of permutations of the hot numbers maps onto
// themselves. Such a list is a union of whole orbits of sets, so a search
// among them chooses orbits: tens of choices where a plain list has hundreds
// of sets, few enough for an exact search, and for "3 if 3" the best such
// lists are far shorter than moving single sets reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cover_search.h"
#include "hot_subsets.h"

// A group acting on the hot numbers 0..numbers-1, given by generators.
struct NumberLayout {
  std::string name;    // what the hot numbers stand for, e.g. "ordered pairs of 5 symbols"
  uint64_t order = 1;  // the permutations in the group
  std::vector<std::vector<int>> generators;  // each a permutation of 0..numbers-1
};

// The layouts tried for so many hot numbers: the hot numbers taken as the
// points, pairs, ordered pairs, triples or halves of 5 to 8 symbols, up to
// three such families side by side and up to two numbers that stay put,
// under every even permutation or every permutation of the symbols: those
// of even permutations first, and of as many the layouts of fewest families
// and then of most symbols first; after them the hot numbers as the
// integers modulo all of them (or all but the last), turned by one and
// multiplied by a number prime to the modulus.
std::vector<NumberLayout> NumberLayouts(int numbers);

// The hot numbers (all, or all but the last) as vectors of two or more
// places counting modulo q1, q2, ... (each modulus dividing the next, so
// that each group is listed once), turned by one in any place: 27 as three
// places modulo 3 or as 3 x 9, 20 as 2 x 10, 16 as four places modulo 2.
// Every abelian group of the numbers' size but the one turn of them all.
// Their orbits are as many sets as the numbers turned, or a fraction as
// many, so many orbits that an exact search hardly starts, and the short
// orbits are few: a search that anneals a few orbits at a time finds what
// it misses (3 if 4 on 27 numbers in 90 sets, three orbits of 27 and one
// of 9; 4 if 4 on 20 in 430 or 420, orbits of 20 and 10).
std::vector<NumberLayout> VectorLayouts(int numbers);

// The most subsets of one size whose orbits the search tables.
inline constexpr uint64_t kMaxOrbitTable = 4'000'000;

// The subsets InvariantCover visits to table the orbits before its search
// (about): both sizes of subsets, and the sets covering one member of each
// orbit of m-subsets.
double InvariantCoverTables(const CoverProblem& problem, const NumberLayout& layout);

// The shortest list found that keeps the promise, has fewer than fewerThan
// sets and is mapped onto itself by every generator, after at most `steps`
// steps of the exact search among unions of orbits or until stop() says so
// (asked every few thousand steps); empty when none was found, or when the
// layout leaves too many orbits to choose from.
std::vector<CoverSet> InvariantCover(const CoverProblem& problem, const NumberLayout& layout,
                                     std::size_t fewerThan, uint64_t steps,
                                     const std::function<bool()>& stop);

// The orbits of the subsets of one size under a layout's group.
struct SubsetOrbits {
  std::vector<uint32_t> of;              // the orbit of each subset, by its rank
  std::vector<hot_subsets::Bits> first;  // one subset of each orbit
  std::vector<uint32_t> size;            // the subsets in each orbit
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

// The moves of AnnealInvariantCover from one random choice of orbits to the
// next, short and long. Short walks find the good lists of 3 if 4 on 27
// numbers soonest, long walks stay in the valleys they came to; 4 if 4 on
// 20 wants long walks, which a short one does not reach.
inline constexpr uint64_t kShortInvariantWalk = 2'000;
inline constexpr uint64_t kLongInvariantWalk = 2'000'000;

// Anneals among unions of whole orbits of at most a given number of sets:
// again and again orbits drawn at random up to that size, then moved one at
// a time towards an uncovered orbit of m-subsets (one number of the first
// set of an orbit swapped, which makes another orbit that covers it), a
// move that uncovers more taken with the probability of simulated
// annealing; drawn afresh after `walk` moves. Each full list found is
// given to `found` and the size is then held below it. Ends after `moves`
// moves or when stop() says so (asked every thousand moves at least); the
// shortest full list found below fewerThan, empty when none.
std::vector<CoverSet> AnnealInvariantCover(
    const InvariantTables& tables, std::size_t fewerThan, uint64_t moves, uint64_t walk,
    uint64_t seed, const std::function<bool()>& stop,
    const std::function<void(const std::vector<CoverSet>&)>& found);
