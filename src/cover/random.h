// The random source of the covering searches: xoshiro256**, so that a seed
// gives the same numbers on every machine.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace covering {

class Random {
 public:
  explicit Random(uint64_t seed) {
    for (uint64_t& word : s_) {
      seed += 0x9E3779B97F4A7C15ULL;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
  }
  uint64_t Next() {
    const uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
    const uint64_t shifted = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= shifted;
    s_[3] = std::rotl(s_[3], 45);
    return result;
  }
  // 0 <= result < bound, for bounds far below 2^32.
  uint32_t Below(uint64_t bound) { return static_cast<uint32_t>(((Next() >> 32) * bound) >> 32); }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  std::array<uint64_t, 4> s_{};
};

// The rule of simulated annealing: a move that makes things worse by
// `worse` is taken with the probability exp(-worse / temperature), one that
// does not always; a random number is drawn only for a worse one.
inline bool Accepts(Random& random, double worse, double temperature) {
  return worse <= 0 || random.Unit() < std::exp(-worse / temperature);
}

}  // namespace covering
