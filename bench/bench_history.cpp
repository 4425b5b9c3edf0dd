// A history of 10,000 past draws against a list of 100,000 sets (a billion
// set checks): the whole of zelpo history's work, from reading the draws'
// text to the tally of every draw, against a bit-sliced tally on the widest
// words the processor has, in CPU time on every core.
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_times.h"
#include "files/draw_history.h"
#include "random_draw.h"
#include "targets.h"
#include "wheel/draw_tally.h"

namespace {

constexpr int kPool = 49;
constexpr int kDraw = 6;
constexpr int kSets = 100'000;
constexpr int kDraws = 10'000;

const std::vector<LotterySet>& Sets() {
  static const std::vector<LotterySet> sets = [] {
    std::mt19937 random(7);
    std::vector<LotterySet> made(kSets);
    for (LotterySet& set : made) {
      for (const int n : RandomDraw(random, kPool, kDraw))
        set.numbers[set.size++] = static_cast<uint8_t>(n);
    }
    return made;
  }();
  return sets;
}

// The draws as a published file: a header, a date, the numbers and a bonus.
const std::string& HistoryText() {
  static const std::string text = [] {
    std::mt19937 random(11);
    std::string file = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\r\n";
    for (int d = 0; d < kDraws; ++d) {
      file += "2024-01-" + std::to_string(1 + d % 28);
      for (const int n : RandomDraw(random, kPool, kDraw)) file += "," + std::to_string(n);
      file += ",1\r\n";
    }
    return file;
  }();
  return text;
}

std::vector<NumberMask> DrawMasks() {
  std::istringstream in(HistoryText());
  std::vector<NumberMask> masks;
  for (const PastDraw& draw : ReadDrawHistory(in, kPool, kDraw).draws) masks.push_back(draw.Mask());
  return masks;
}

// The measure to beat, written for the purpose: the sets as bit columns of
// 512-bit words, each draw's six columns added with a carry-save adder, the
// levels counted with the processor's popcount, the draws cut into one share
// per core. On a processor without AVX-512 the same on 64-bit words.
struct Columns {
  std::size_t words = 0;  // 64-bit words per number, whole 512-bit words
  std::vector<uint64_t> bits;
};

Columns BaselineColumns() {
  Columns columns;
  columns.words = (Sets().size() + 511) / 512 * 8;
  columns.bits.assign((kPool + 1) * columns.words, 0);
  for (std::size_t i = 0; i < Sets().size(); ++i) {
    for (const uint8_t n : Sets()[i].View())
      columns.bits[n * columns.words + i / 64] |= 1ull << (i % 64);
  }
  return columns;
}

__attribute__((target("popcnt"))) MatchTally Baseline64(const Columns& columns, const int* draw) {
  MatchTally tally{};
  for (std::size_t w = 0; w < columns.words; ++w) {
    uint64_t ones = 0, twos = 0, fours = 0;
    for (int k = 0; k < kDraw; ++k) {
      const uint64_t add = columns.bits[static_cast<std::size_t>(draw[k]) * columns.words + w];
      const uint64_t c1 = ones & add;
      ones ^= add;
      fours |= twos & c1;
      twos ^= c1;
    }
    for (int level = 1; level <= kDraw; ++level) {
      tally[static_cast<std::size_t>(level)] += __builtin_popcountll(
          (level & 1 ? ones : ~ones) & (level & 2 ? twos : ~twos) & (level & 4 ? fours : ~fours));
    }
  }
  return tally;
}

__attribute__((target("avx512f,avx512vpopcntdq"))) MatchTally Baseline512(const Columns& columns,
                                                                          const int* draw) {
  __m512i sums[kDraw + 1];
  for (__m512i& sum : sums) sum = _mm512_setzero_si512();
  const __m512i all = _mm512_set1_epi64(-1);
  for (std::size_t w = 0; w < columns.words; w += 8) {
    __m512i ones = _mm512_setzero_si512(), twos = ones, fours = ones;
    for (int k = 0; k < kDraw; ++k) {
      const __m512i add =
          _mm512_loadu_si512(&columns.bits[static_cast<std::size_t>(draw[k]) * columns.words + w]);
      const __m512i c1 = _mm512_and_si512(ones, add);
      ones = _mm512_xor_si512(ones, add);
      fours = _mm512_or_si512(fours, _mm512_and_si512(twos, c1));
      twos = _mm512_xor_si512(twos, c1);
    }
    for (int level = 1; level <= kDraw; ++level) {
      const __m512i at =
          _mm512_and_si512(_mm512_and_si512(level & 1 ? ones : _mm512_xor_si512(ones, all),
                                            level & 2 ? twos : _mm512_xor_si512(twos, all)),
                           level & 4 ? fours : _mm512_xor_si512(fours, all));
      sums[level] = _mm512_add_epi64(sums[level], _mm512_popcnt_epi64(at));
    }
  }
  MatchTally tally{};
  for (int level = 1; level <= kDraw; ++level) {
    alignas(64) int64_t lanes[8];
    _mm512_store_si512(lanes, sums[level]);
    for (const int64_t lane : lanes) tally[static_cast<std::size_t>(level)] += lane;
  }
  return tally;
}

bool HasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
}

void BM_BitSlicedBaseline(benchmark::State& state) {
  const Columns columns = BaselineColumns();
  std::vector<std::array<int, kDraw>> draws;
  for (const NumberMask mask : DrawMasks()) {
    std::array<int, kDraw> numbers{};
    int k = 0;
    for (int n = 1; n <= kPool; ++n) {
      if (mask.Has(n)) numbers[static_cast<std::size_t>(k++)] = n;
    }
    draws.push_back(numbers);
  }
  const bool wide = HasAvx512();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<MatchTally> tallies(draws.size());
  std::int64_t level6 = 0;
  for (auto _ : state) {
    {
      std::vector<std::jthread> threads;
      for (unsigned t = 0; t < cores; ++t) {
        threads.emplace_back([&, t] {
          for (std::size_t d = t; d < draws.size(); d += cores) {
            tallies[d] =
                wide ? Baseline512(columns, draws[d].data()) : Baseline64(columns, draws[d].data());
          }
        });
      }
    }
    level6 = 0;
    for (const MatchTally& tally : tallies) level6 += tally[6];
  }
  state.counters["level6"] = static_cast<double>(level6);
}

// zelpo history's way: the file's text read, the sets turned into bit
// columns, and the draws tallied on every core.
void BM_History(benchmark::State& state) {
  std::int64_t level6 = 0;
  for (auto _ : state) {
    std::istringstream in(HistoryText());
    const DrawHistory history = ReadDrawHistory(in, kPool, kDraw);
    std::vector<NumberMask> draws;
    for (const PastDraw& draw : history.draws) draws.push_back(draw.Mask());
    const std::vector<MatchTally> tallies = SetColumns(Sets()).TallyEach(draws);
    level6 = 0;
    for (const MatchTally& tally : tallies) level6 += tally[6];
  }
  state.counters["level6"] = static_cast<double>(level6);
}

BENCHMARK(BM_BitSlicedBaseline)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_History)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseCpu = reporter.CpuSecondsOf("BM_BitSlicedBaseline");
  const double historyCpu = reporter.CpuSecondsOf("BM_History");
  Targets targets;
  if (baseCpu > 0 && historyCpu > 0) {
    std::printf(
        "%d draws x %d sets on %u cores: %.1f ms wall, %.3f s CPU; the %s baseline %.1f ms wall, "
        "%.3f s CPU; CPU ours / baseline %.2f (target at most 2.00: %s)\n",
        kDraws, kSets, std::thread::hardware_concurrency(), reporter.SecondsOf("BM_History") * 1e3,
        historyCpu, HasAvx512() ? "AVX-512" : "64-bit",
        reporter.SecondsOf("BM_BitSlicedBaseline") * 1e3, baseCpu, historyCpu / baseCpu,
        targets.Check(historyCpu / baseCpu <= 2.0));
  }
  benchmark::Shutdown();
  return targets.ExitStatus();
}
