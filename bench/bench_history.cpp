// A history of 10,000 past draws against a list of 100,000 sets (a billion
// set checks): the whole of zelpo history's work, from reading the draws'
// text to the tally of every draw, against the plain loop of one bit-mask
// AND and popcount per set and draw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_times.h"
#include "files/draw_history.h"
#include "wheel/draw_tally.h"

namespace {

constexpr int kPool = 49;
constexpr int kDraw = 6;
constexpr int kSets = 100'000;
constexpr int kDraws = 10'000;

std::vector<int> RandomDraw(std::mt19937& random) {
  std::vector<int> numbers;
  bool taken[kPool + 1] = {};
  while (static_cast<int>(numbers.size()) < kDraw) {
    const int n = 1 + static_cast<int>(random() % kPool);
    if (!taken[n]) {
      taken[n] = true;
      numbers.push_back(n);
    }
  }
  return numbers;
}

const std::vector<LotterySet>& Sets() {
  static const std::vector<LotterySet> sets = [] {
    std::mt19937 random(7);
    std::vector<LotterySet> made(kSets);
    for (LotterySet& set : made) {
      for (const int n : RandomDraw(random)) set.numbers[set.size++] = static_cast<uint8_t>(n);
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
      for (const int n : RandomDraw(random)) file += "," + std::to_string(n);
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

// The measure to beat: every set as a bit mask, one AND and popcount per check.
void BM_PlainMaskLoop(benchmark::State& state) {
  std::vector<NumberMask> sets;
  for (const LotterySet& set : Sets()) sets.push_back(set.Mask());
  const std::vector<NumberMask> draws = DrawMasks();
  std::int64_t level6 = 0;
  for (auto _ : state) {
    level6 = 0;
    for (const NumberMask draw : draws) {
      MatchTally tally{};
      for (const NumberMask set : sets) ++tally[static_cast<std::size_t>(SharedNumbers(set, draw))];
      benchmark::DoNotOptimize(tally);
      level6 += tally[6];
    }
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

BENCHMARK(BM_PlainMaskLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_History)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double plain = reporter.SecondsOf("BM_PlainMaskLoop");
  const double history = reporter.SecondsOf("BM_History");
  if (plain > 0 && history > 0) {
    std::printf(
        "%d draws x %d sets on %u cores: %.0f ms (target under 1000 ms), plain loop / ours: %.1f\n",
        kDraws, kSets, std::thread::hardware_concurrency(), history * 1e3, plain / history);
  }
  benchmark::Shutdown();
  return 0;
}
