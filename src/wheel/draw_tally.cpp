#include "draw_tally.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

#include "every_core.h"
#include "position_bits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A column holds whole 512-bit words, so that every width reads whole words;
// the bits past the last set are zero everywhere.
constexpr std::size_t kWordsPerWide = 8;

// Each kernel keeps a three-bit counter per set, one bit plane per word:
// adding a column is a ripple of carries through the planes, and seven
// numbers never carry out of the third. It adds the sets at each level 1..7
// to tally[level]; the sets at 0 are what is left.

HARDWARE_POPCOUNT_TOO void TallyPlain64(std::span<const uint64_t* const> drawn, std::size_t words,
                                        MatchTally& tally) {
  for (std::size_t w = 0; w < words; ++w) {
    uint64_t ones = 0, twos = 0, fours = 0;
    for (const uint64_t* column : drawn) {
      const uint64_t add = column[w];
      const uint64_t carryOne = ones & add;
      ones ^= add;
      const uint64_t carryTwo = twos & carryOne;
      twos ^= carryOne;
      fours ^= carryTwo;
    }
    for (int level = 1; level <= kMaxDraw; ++level) {
      const uint64_t at =
          (level & 1 ? ones : ~ones) & (level & 2 ? twos : ~twos) & (level & 4 ? fours : ~fours);
      tally[static_cast<std::size_t>(level)] += std::popcount(at);
    }
  }
}

#if defined(__x86_64__)

// The bits set in each 64-bit lane: a nibble table looked up by byte, the
// bytes then summed per lane.
__attribute__((target("avx2"))) __m256i LaneCounts256(__m256i bits) {
  const __m256i table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2,
                                         1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const __m256i nibble = _mm256_set1_epi8(0x0f);
  const __m256i low = _mm256_shuffle_epi8(table, _mm256_and_si256(bits, nibble));
  const __m256i high =
      _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(bits, 4), nibble));
  return _mm256_sad_epu8(_mm256_add_epi8(low, high), _mm256_setzero_si256());
}

__attribute__((target("avx2"))) void TallyAvx2(std::span<const uint64_t* const> drawn,
                                               std::size_t words, MatchTally& tally) {
  __m256i sums[kMaxDraw + 1];
  for (__m256i& sum : sums) sum = _mm256_setzero_si256();
  const __m256i all = _mm256_set1_epi64x(-1);
  for (std::size_t w = 0; w < words; w += 4) {
    __m256i ones = _mm256_setzero_si256(), twos = ones, fours = ones;
    for (const uint64_t* column : drawn) {
      const __m256i add = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + w));
      const __m256i carryOne = _mm256_and_si256(ones, add);
      ones = _mm256_xor_si256(ones, add);
      const __m256i carryTwo = _mm256_and_si256(twos, carryOne);
      twos = _mm256_xor_si256(twos, carryOne);
      fours = _mm256_xor_si256(fours, carryTwo);
    }
    const __m256i one[2] = {_mm256_xor_si256(ones, all), ones};
    const __m256i two[2] = {_mm256_xor_si256(twos, all), twos};
    const __m256i four[2] = {_mm256_xor_si256(fours, all), fours};
    for (std::size_t level = 1; level <= kMaxDraw; ++level) {
      const __m256i at = _mm256_and_si256(_mm256_and_si256(one[level & 1], two[(level >> 1) & 1]),
                                          four[(level >> 2) & 1]);
      sums[level] = _mm256_add_epi64(sums[level], LaneCounts256(at));
    }
  }
  for (std::size_t level = 1; level <= kMaxDraw; ++level) {
    alignas(32) int64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums[level]);
    for (const int64_t lane : lanes) tally[level] += lane;
  }
}

// The sets at one level of the three planes: a ternary function of the
// planes that is true for the one combination spelling the level.
template <int kLevel>
__attribute__((target("avx512f,avx512vpopcntdq"))) inline __m512i AddLevel512(__m512i sum,
                                                                              __m512i fours,
                                                                              __m512i twos,
                                                                              __m512i ones) {
  const __m512i at = _mm512_ternarylogic_epi64(fours, twos, ones, 1 << kLevel);
  return _mm512_add_epi64(sum, _mm512_popcnt_epi64(at));
}

__attribute__((target("avx512f,avx512vpopcntdq"))) void TallyAvx512(
    std::span<const uint64_t* const> drawn, std::size_t words, MatchTally& tally) {
  __m512i s1 = _mm512_setzero_si512(), s2 = s1, s3 = s1, s4 = s1, s5 = s1, s6 = s1, s7 = s1;
  for (std::size_t w = 0; w < words; w += kWordsPerWide) {
    __m512i ones = _mm512_setzero_si512(), twos = ones, fours = ones;
    for (const uint64_t* column : drawn) {
      const __m512i add = _mm512_loadu_si512(column + w);
      const __m512i carryOne = _mm512_and_si512(ones, add);
      ones = _mm512_xor_si512(ones, add);
      const __m512i carryTwo = _mm512_and_si512(twos, carryOne);
      twos = _mm512_xor_si512(twos, carryOne);
      fours = _mm512_xor_si512(fours, carryTwo);
    }
    s1 = AddLevel512<1>(s1, fours, twos, ones);
    s2 = AddLevel512<2>(s2, fours, twos, ones);
    s3 = AddLevel512<3>(s3, fours, twos, ones);
    s4 = AddLevel512<4>(s4, fours, twos, ones);
    s5 = AddLevel512<5>(s5, fours, twos, ones);
    s6 = AddLevel512<6>(s6, fours, twos, ones);
    s7 = AddLevel512<7>(s7, fours, twos, ones);
  }
  const __m512i sums[kMaxDraw] = {s1, s2, s3, s4, s5, s6, s7};
  for (std::size_t level = 1; level <= kMaxDraw; ++level) {
    alignas(64) int64_t lanes[kWordsPerWide];
    _mm512_store_si512(lanes, sums[level - 1]);
    for (const int64_t lane : lanes) tally[level] += lane;
  }
}

#endif

// Few sets are counted one at a time, each set's mask against the draw's:
// less work than a whole wide word of columns.
HARDWARE_POPCOUNT_TOO void TallyMasks(std::span<const NumberMask> sets, NumberMask draw,
                                      MatchTally& tally) {
  for (const NumberMask set : sets) {
    ++tally[static_cast<std::size_t>(std::popcount(set.low & draw.low) +
                                     std::popcount(set.high & draw.high))];
  }
}

}  // namespace

TallyWords WidestTallyWords() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq")) {
    return TallyWords::Avx512;
  }
  if (__builtin_cpu_supports("avx2")) return TallyWords::Avx2;
#endif
  return TallyWords::Plain64;
}

SetColumns::SetColumns(std::span<const LotterySet> sets)
    : setCount_(sets.size()),
      words_((sets.size() + 511) / 512 * kWordsPerWide),
      columns_(kMaxPool * words_, 0) {
  if (sets.size() <= kFewSets) {
    for (const LotterySet& set : sets) {
      NumberMask mask;
      for (const uint8_t number : set.View()) {
        if (number >= 1 && number <= kMaxPool) mask.Add(number);
      }
      masks_.push_back(mask);
    }
  }
  for (std::size_t i = 0; i < sets.size(); ++i) {
    for (const uint8_t number : sets[i].View()) {
      if (number < 1 || number > kMaxPool) continue;
      columns_[(number - 1u) * words_ + i / 64] |= uint64_t{1} << (i % 64);
    }
  }
}

MatchTally SetColumns::Tally(NumberMask draw, TallyWords words) const {
  // Numbers past the pool's last are in no set.
  draw = draw & NumberMask{~0ull, 0xffff};
  if (setCount_ <= kFewSets) {
    // The draw's first seven numbers, as the columns take them.
    NumberMask first;
    for (int taken = 0; taken < kMaxDraw && (draw.low | draw.high) != 0; ++taken) {
      const int number =
          draw.low != 0 ? std::countr_zero(draw.low) + 1 : std::countr_zero(draw.high) + 65;
      first.Add(number);
      (number <= 64 ? draw.low : draw.high) &= ~(uint64_t{1} << ((number - 1) % 64));
    }
    MatchTally tally{};
    TallyMasks(masks_, first, tally);
    return tally;
  }
  std::array<const uint64_t*, kMaxDraw> drawn{};
  std::size_t count = 0;
  for (int number = 1; number <= kMaxPool && count < drawn.size(); ++number) {
    if (draw.Has(number)) drawn[count++] = columns_.data() + (number - 1u) * words_;
  }
  const std::span<const uint64_t* const> columns(drawn.data(), count);
  MatchTally tally{};
  switch (words) {
#if defined(__x86_64__)
    case TallyWords::Avx512:
      TallyAvx512(columns, words_, tally);
      break;
    case TallyWords::Avx2:
      TallyAvx2(columns, words_, tally);
      break;
#endif
    default:
      TallyPlain64(columns, words_, tally);
  }
  std::int64_t matched = 0;
  for (int level = 1; level <= kMaxDraw; ++level) matched += tally[static_cast<std::size_t>(level)];
  tally[0] = static_cast<std::int64_t>(setCount_) - matched;
  return tally;
}

std::vector<MatchTally> SetColumns::TallyEach(std::span<const NumberMask> draws,
                                              unsigned threads) const {
  std::vector<MatchTally> tallies(draws.size());
  if (threads == 0) threads = CoreCount();
  // Small work is not worth a thread: about a million set checks each.
  const std::size_t checks = draws.size() * std::max<std::size_t>(setCount_, 1);
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, 1 + checks / 1'000'000));
  // A few shares a thread, so that one slow thread does not hold up the end.
  const std::size_t shares = std::min<std::size_t>(draws.size(), std::size_t{threads} * 4);
  const std::size_t share = shares == 0 ? 1 : (draws.size() + shares - 1) / shares;
  const std::vector<uint64_t> weights((draws.size() + share - 1) / share, share);
  const TallyWords words = WidestTallyWords();
  std::atomic<bool> stop{false};
  RunOnEveryCore(weights, threads, stop,
                 [&](unsigned, std::size_t task) {
                   const std::size_t to = std::min(draws.size(), (task + 1) * share);
                   for (std::size_t d = task * share; d < to; ++d)
                     tallies[d] = Tally(draws[d], words);
                 },
                 {});
  return tallies;
}

int BestLevel(const MatchTally& tally) {
  for (int level = 7; level > 0; --level) {
    if (tally[static_cast<std::size_t>(level)] > 0) return level;
  }
  return 0;
}
