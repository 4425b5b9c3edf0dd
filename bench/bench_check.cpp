// The check screen's tally of a list of 1,000,000 sets against a winning
// draw, measured against reading the same file line by line and splitting
// each line; and zelpo check on lists of 10^6 and 10^7 sets, its time and
// peak memory as a process of its own, against a streaming check written for
// the purpose.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "spawned_run.h"
#include "targets.h"
#include "wheel/draw_tally.h"
#include "wheel/match_search.h"
#include "wheel/set_line.h"

namespace {

constexpr int kSets = 1'000'000;

std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("bench-check-" + std::to_string(::getpid()));
}

// A list of six-number sets from a pool of 49, as the generation writes it.
std::filesystem::path WriteList(const std::string& name, int sets) {
  {
    auto path = BenchFolder();
    std::filesystem::create_directories(path);
    path /= name;
    ListWriter writer(path);
    writer.WriteQuoted(" Wheeling  49 numbers");
    writer.WriteQuoted("POOL:   1  2  3");
    writer.WriteEmpty();
    std::mt19937 random(7);
    std::string line;
    for (int i = 0; i < sets; ++i) {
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
  }
}

std::filesystem::path MakeList() {
  static const std::filesystem::path file = WriteList(kListFileName, kSets);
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

const int kDrawn[] = {3, 11, 17, 25, 38, 44};

// The streaming check to beat: the file read 1 MiB at a time, the digits of
// each set line turned straight into a 128-bit mask, the mask's numbers in
// the draw counted by popcount; no set is kept.
__attribute__((target("popcnt"))) MatchTally StreamingCheck(const std::filesystem::path& file) {
  NumberMask draw;
  for (const int n : kDrawn) draw.Add(n);
  MatchTally tally{};
  const int fd = ::open(file.c_str(), O_RDONLY);
  std::vector<char> buffer(1 << 20);
  NumberMask set;
  int value = 0;
  long line = 1;
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
    for (const char c : std::string_view(buffer.data(), static_cast<std::size_t>(got))) {
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        continue;
      }
      if (value > 0) set.Add(value);
      value = 0;
      if (c == '\n') {
        if (line++ > 3) ++tally[static_cast<std::size_t>(SharedNumbers(set, draw))];
        set = {};
      }
    }
  }
  ::close(fd);
  return tally;
}

// zelpo check and the streaming check taken in turns, seven times each: the
// medians, and the baseline's own process when this program is run as one.
void CompareCheckCommand(const char* program, Targets& targets) {
  std::printf("\nzelpo check, one draw against the list, medians of 7 runs in turn:\n");
  for (const int sets : {1'000'000, 10'000'000}) {
    const auto file = WriteList("sets-" + std::to_string(sets) + ".dat", sets);
    std::vector<std::string> ours = {ZELPO_BINARY, "check", "--list", file.string(),
                                     "--pool",     "49",    "--draw", "6"};
    for (const int n : kDrawn) ours.push_back(std::to_string(n));
    const std::vector<std::string> base = {program, "--streaming-check", file.string()};
    std::vector<double> ourTimes, baseTimes;
    long ourPeak = 0, basePeak = 0;
    for (int round = 0; round < 7; ++round) {
      const SpawnedRun baseRun = RunProcess(base, "/dev/null");
      const SpawnedRun ourRun = RunProcess(ours, "/dev/null");
      baseTimes.push_back(baseRun.seconds);
      ourTimes.push_back(ourRun.seconds);
      basePeak = std::max(basePeak, baseRun.peakKilobytes);
      ourPeak = std::max(ourPeak, ourRun.peakKilobytes);
    }
    std::sort(ourTimes.begin(), ourTimes.end());
    std::sort(baseTimes.begin(), baseTimes.end());
    const double our = ourTimes[3], baseline = baseTimes[3];
    std::printf(
        "  %8d sets: zelpo check %7.1f ms, %5.1f MB; streaming baseline %7.1f ms, %5.1f MB; "
        "ratio %.2f (target at most 1.50, at most 16 MB: %s)\n",
        sets, our * 1e3, static_cast<double>(ourPeak) / 1024, baseline * 1e3,
        static_cast<double>(basePeak) / 1024, our / baseline,
        targets.Check(our > 0 && our / baseline <= 1.5 && ourPeak <= 16 * 1024));
    std::filesystem::remove(file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The baseline as a process of its own, so that its memory is its own.
  if (argc == 3 && std::string(argv[1]) == "--streaming-check") {
    const MatchTally tally = StreamingCheck(argv[2]);
    std::printf("%lld\n", static_cast<long long>(tally[2]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double base = reporter.SecondsOf("BM_ReadAndSplit");
  const double tally = reporter.SecondsOf("BM_Tally");
  Targets targets;
  if (base > 0 && tally > 0) {
    std::printf("tally / read and split: %.2f (target at most 2.00: %s)\n", tally / base,
                targets.Check(tally / base <= 2.0));
  }
  CompareCheckCommand(argv[0], targets);
  std::error_code ignored;
  std::filesystem::remove_all(MakeList().parent_path(), ignored);
  benchmark::Shutdown();
  return targets.ExitStatus();
}
