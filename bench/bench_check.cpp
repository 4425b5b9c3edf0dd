// The tally of a list of 1,000,000 sets against a winning draw, measured
// against reading the same file line by line and splitting each line.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "bench_times.h"
#include "fakes/capture_printer.h"
#include "files/list_file.h"
#include "main/match_tally.h"
#include "platform/machine.h"
#include "wheel/match_search.h"
#include "wheel/set_line.h"

namespace {

constexpr int kSets = 1'000'000;

// A list of six-number sets from a pool of 49, as the generation writes it.
std::filesystem::path MakeList() {
  static const std::filesystem::path file = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("bench-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    path /= kListFileName;
    ListWriter writer(path);
    writer.WriteQuoted(" Wheeling  49 numbers");
    writer.WriteQuoted("POOL:   1  2  3");
    writer.WriteEmpty();
    std::mt19937 random(7);
    std::string line;
    for (int i = 0; i < kSets; ++i) {
      bool taken[50] = {};
      for (int n = 0; n < 6;) {
        const int number = 1 + static_cast<int>(random() % 49);
        if (!taken[number]) {
          taken[number] = true;
          ++n;
        }
      }
      line.clear();
      for (int number = 1; number <= 49; ++number) {
        if (!taken[number]) continue;
        line += number < 10 ? "  " : " ";
        line += std::to_string(number);
      }
      writer.WriteQuoted(line);
    }
    writer.Commit();
    return path;
  }();
  return file;
}

struct NoKeys : KeySource {
  std::string Take() override { return {}; }
  std::string Wait() override { return {}; }
};

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The least any tally must do: every line read and cut into its positions.
void BM_ReadAndSplit(benchmark::State& state) {
  const auto file = MakeList();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::size_t total = 0;
    while (std::getline(in, line)) {
      const auto positions = SetPositionViews(line);
      total += positions[0].size() + positions[5].size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// The search of the check: the list reader, a look at the keyboard per line,
// the count and the tally figures written into the screen.
void BM_Tally(benchmark::State& state) {
  const auto file = MakeList();
  NoKeys keys;
  SystemClock clock;
  CapturePrinter printer;
  Machine machine(keys, clock, printer);
  const DrawMatcher matcher({"3", "11", "17", "25", "38", "44", ""}, 6);
  MatchTally tally{};
  for (auto _ : state) {
    ListReader list(file);
    std::string header;
    for (int i = 0; i < 3; ++i) list.ReadLine(header);
    tally = {};
    benchmark::DoNotOptimize(SearchList(machine, ColorScheme(1), list, matcher, tally));
  }
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
  state.counters["level2"] = static_cast<double>(tally[2]);
}

BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tally)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double base = reporter.SecondsOf("BM_ReadAndSplit");
  const double tally = reporter.SecondsOf("BM_Tally");
  if (base > 0 && tally > 0) {
    std::printf("tally / read and split: %.2f (target at most 2.00)\n", tally / base);
  }
  std::error_code ignored;
  std::filesystem::remove_all(MakeList().parent_path(), ignored);
  benchmark::Shutdown();
  return 0;
}
