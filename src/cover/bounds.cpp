#include "cover/bounds.h"

#include <algorithm>

#include "cover/space.h"
#include "wheel/binomial.h"

namespace covering {
namespace {

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Every t-subset of v numbers inside some set of k: ceil(v/k * L(v-1, k-1, t-1)).
uint64_t Schoenheim(int v, int k, int t) {
  uint64_t bound = 1;
  for (int i = t - 1; i >= 0; --i) {
    bound = CeilDiv(static_cast<uint64_t>(v - i) * bound, static_cast<uint64_t>(k - i));
  }
  return bound;
}

// The pairs inside `parts` near-equal parts of v numbers: the fewest pairs a
// graph on v points can have while every m = parts + 1 of them hold an edge.
uint64_t PairsWithinParts(int v, int parts) {
  uint64_t pairs = 0;
  for (int part = 0; part < parts; ++part) {
    const int size = v / parts + (part < v % parts ? 1 : 0);
    pairs += Binomial(size, 2);
  }
  return pairs;
}

}  // namespace

uint64_t LeastListSize(const CoverProblem& p) {
  const int v = p.numbers;
  const int k = p.setSize;
  if (p.t < 1 || p.t > p.m || p.m > v || k < 1 || k > v) return 1;
  uint64_t least = 1;
  if (p.t == p.m) least = std::max(least, Schoenheim(v, k, p.t));
  if (p.t == 1) {
    least = std::max(least, CeilDiv(static_cast<uint64_t>(v - p.m + 1), static_cast<uint64_t>(k)));
  }
  if (p.t == 2 && k >= 2) {
    least = std::max(least, CeilDiv(PairsWithinParts(v, p.m - 1), Binomial(k, 2)));
  }
  return least;
}

uint64_t LeastShareListSize(const CoverProblem& p, uint64_t allowed) {
  if (allowed == 0) return LeastListSize(p);
  if (p.t < 1 || p.t > p.m || p.m > p.numbers || p.setSize < 1 || p.setSize > p.numbers) return 1;
  const Space space(p);
  if (allowed >= space.targets) return 0;
  return std::max<uint64_t>(1, CeilDiv(space.targets - allowed, space.perSet));
}

}  // namespace covering
