// Lists that a group of permutations of the hot numbers maps onto
// themselves. Such a list is a union of whole orbits of sets, so a search
// among them chooses orbits: tens of choices where a plain list has hundreds
// of sets, few enough for an exact search, and for "3 if 3" the best such
// lists are far shorter than moving single sets reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cover_search.h"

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
