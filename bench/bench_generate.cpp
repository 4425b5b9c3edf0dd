// The generation run against its baselines, in one run:
//  - 1,000 sets out of C(80, 7): the leap against the one-step walk. Stepping
//    all 3,176,716,400 combinations takes minutes, so the one-step walk runs a
//    prefix of a few selections and its time is extrapolated to 1,000.
//  - 1,000,000 sets out of C(40, 6), the whole run with its list file, against
//    a run written for the purpose that makes the same bytes: the walk stepped
//    with a countdown, each set formatted into one buffer, one write(),
//    fdatasync, the rename and the folder synced.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench_times.h"
#include "fakes/capture_printer.h"
#include "main/screens.h"
#include "main/walk_progress.h"
#include "platform/printer.h"
#include "targets.h"

namespace {

constexpr uint64_t kCount80of7 = 3'176'716'400ULL;
constexpr uint64_t kCount40of6 = 3'838'380ULL;
constexpr int kStepPrefix = 3;  // selections the one-step walk is timed on

class NoKeys : public KeySource {
 public:
  std::string Take() override { return {}; }
  std::string Wait() override { return "\r"; }
};

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void Walk(benchmark::State& state, void (*walk)(WalkRun&, const WalkSetting&, VideoMemory&, Clock&),
          int selections) {
  SystemClock clock;
  VideoMemory video;
  const WalkSetting setting{7, 80, kCount80of7, clock.Timer(), 1};
  for (auto _ : state) {
    WalkRun run;
    StartWalk(run, 7, kCount80of7 / 1000, clock);
    for (int n = 0; n < selections; ++n) walk(run, setting, video, clock);
    benchmark::DoNotOptimize(run.comboIndex);
  }
}

void BM_Leap_1000_of_C80_7(benchmark::State& state) { Walk(state, &SelectNextSet, 1000); }
void BM_Step_prefix_of_C80_7(benchmark::State& state) { Walk(state, &StepNextSet, kStepPrefix); }

ProgramState Run40of6(double wanted, Clock& clock) {
  ProgramState program;
  program.drawSize = 6;
  for (int16_t n = 1; n <= 40; ++n) program.hotList.push_back(n);
  program.hotCount = 40;
  program.possibleSets = kCount40of6;
  program.setsWanted = wanted;
  program.runStartTime = clock.Timer();
  return program;
}

// A whole run: screen, list file written, renamed into place and synced.
void GenerateRun(benchmark::State& state, double wanted, const std::filesystem::path& directory) {
  NoKeys keys;
  SystemClock clock;
  CapturePrinter printer;
  Machine machine(keys, clock, printer, directory);
  for (auto _ : state) {
    ProgramState program = Run40of6(wanted, clock);
    benchmark::DoNotOptimize(GenerateSets(program, machine));
  }
}

void BM_Generate_1000000_of_C40_6(benchmark::State& state) {
  ScratchDir dir;
  GenerateRun(state, 1'000'000, dir.Path());
}

void BM_Generate_1000_of_C80_7(benchmark::State& state) {
  ScratchDir dir;
  NoKeys keys;
  SystemClock clock;
  CapturePrinter printer;
  Machine machine(keys, clock, printer, dir.Path());
  for (auto _ : state) {
    ProgramState program;
    program.drawSize = 7;
    for (int16_t n = 1; n <= 80; ++n) program.hotList.push_back(n);
    program.hotCount = 80;
    program.possibleSets = kCount80of7;
    program.setsWanted = 1000;
    program.runStartTime = clock.Timer();
    benchmark::DoNotOptimize(GenerateSets(program, machine));
  }
}

// The lines of the 1,000,000-set list, made by a run.
std::vector<std::string> ListLines() {
  ScratchDir dir;
  NoKeys keys;
  SystemClock clock;
  CapturePrinter printer;
  Machine machine(keys, clock, printer, dir.Path());
  ProgramState program = Run40of6(1'000'000, clock);
  GenerateSets(program, machine);
  std::ifstream in(dir.Path() / "DRW-SIX.DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> split;
  for (std::size_t from = 0, end; (end = bytes.find('\n', from)) != std::string::npos;
       from = end + 1) {
    split.push_back(bytes.substr(from, end - from + 1));
  }
  return split;
}

// The yardstick: k of n stepped one combination at a time, a countdown of d
// selecting every d-th, each selected set formatted straight into one buffer
// after the header; the buffer written with one write(), synced, renamed over
// the old list and the folder synced.
std::size_t BaselineRun(const std::filesystem::path& dir, const std::string& header, int n, int k,
                        uint64_t wanted, uint64_t d) {
  std::string bytes;
  bytes.resize(header.size() + wanted * (3 * static_cast<std::size_t>(k) + 4));
  char* out = bytes.data();
  out = std::copy(header.begin(), header.end(), out);
  std::array<int, 8> combo{};
  for (int i = 0; i < k; ++i) combo[static_cast<std::size_t>(i)] = i + 1;
  uint64_t countdown = d;
  for (uint64_t made = 0; made < wanted;) {
    if (--countdown == 0) {
      countdown = d;
      *out++ = '"';
      for (int i = 0; i < k; ++i) {
        const int value = combo[static_cast<std::size_t>(i)];
        *out++ = ' ';
        *out++ = value < 10 ? ' ' : static_cast<char>('0' + value / 10);
        *out++ = static_cast<char>('0' + value % 10);
      }
      *out++ = '"';
      *out++ = '\r';
      *out++ = '\n';
      ++made;
    }
    int i = k - 1;
    while (i >= 0 && combo[static_cast<std::size_t>(i)] == n - k + i + 1) --i;
    if (i < 0) break;
    ++combo[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < k; ++j)
      combo[static_cast<std::size_t>(j)] = combo[static_cast<std::size_t>(j - 1)] + 1;
  }
  const std::size_t size = static_cast<std::size_t>(out - bytes.data());
  const std::filesystem::path temporary = dir / "baseline.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0 && ::write(fd, bytes.data(), size) == static_cast<ssize_t>(size);
  ok = ok && ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), (dir / "baseline.dat").c_str()) == 0;
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ok = ok && ::fsync(folder) == 0;
  ::close(folder);
  return ok ? size : 0;
}

void BM_Baseline_1000000_of_C40_6(benchmark::State& state, const std::string& header) {
  ScratchDir dir;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        BaselineRun(dir.Path(), header, 40, 6, 1'000'000, kCount40of6 / 1'000'000));
  }
}

}  // namespace

BENCHMARK(BM_Leap_1000_of_C80_7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_prefix_of_C80_7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Generate_1000_of_C80_7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate_1000000_of_C40_6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The baseline must make exactly the run's bytes: checked before any timing.
  const std::vector<std::string> lines = ListLines();
  std::string header, runBytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < 3) header += lines[i];
    runBytes += lines[i];
  }
  {
    ScratchDir dir;
    BaselineRun(dir.Path(), header, 40, 6, 1'000'000, kCount40of6 / 1'000'000);
    std::ifstream in(dir.Path() / "baseline.dat", std::ios::binary);
    const std::string made((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (made != runBytes) {
      std::fprintf(stderr, "the baseline does not make the run's bytes (%zu against %zu)\n",
                   made.size(), runBytes.size());
      return 1;
    }
  }
  benchmark::RegisterBenchmark("BM_Baseline_1000000_of_C40_6", [&header](benchmark::State& state) {
    BM_Baseline_1000000_of_C40_6(state, header);
  })->Unit(benchmark::kMillisecond);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& s = reporter.seconds;
  Targets targets;
  std::printf("\n");
  const std::string stepName = "BM_Step_prefix_of_C80_7/iterations:3";
  if (s.count("BM_Leap_1000_of_C80_7") && s.count(stepName)) {
    const double leap = s["BM_Leap_1000_of_C80_7"];
    const double step = s[stepName] * 1000.0 / kStepPrefix;
    std::printf(
        "1,000 of C(80,7), walk only: leap %.3f ms; one-step walk %.1f s, extrapolated from its "
        "first %d selections (%.0f combinations) to 1,000; one-step / leap = %.0fx\n",
        leap * 1e3, step, kStepPrefix, static_cast<double>(kCount80of7 / 1000 * kStepPrefix),
        step / leap);
  }
  if (s.count("BM_Generate_1000_of_C80_7")) {
    const double run = s["BM_Generate_1000_of_C80_7"];
    std::printf("1,000 of C(80,7), whole run with its list file: %.3f ms (target under 5 ms: %s)\n",
                run * 1e3, targets.Check(run < 5e-3));
  }
  if (s.count("BM_Generate_1000000_of_C40_6") && s.count("BM_Baseline_1000000_of_C40_6")) {
    const double run = s["BM_Generate_1000000_of_C40_6"];
    const double baseline = s["BM_Baseline_1000000_of_C40_6"];
    std::printf(
        "1,000,000 of C(40,6): run %.1f ms, the walk-format-write-sync baseline (the same bytes) "
        "%.1f ms; run / baseline = %.2fx (target at most 1.50: %s)\n",
        run * 1e3, baseline * 1e3, run / baseline, targets.Check(run / baseline <= 1.5));
  }
  benchmark::Shutdown();
  return targets.ExitStatus();
}
