// Layouts of the hot numbers: groups of permutations of them, each given by
// its generators, whose invariant lists the searches of orbits look among.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace covering {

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

}  // namespace covering
