// The generation run against its baselines, in one run:
//  - 1,000 sets out of C(80, 7): the leap against the one-step walk. Stepping
//    all 3,176,716,400 combinations takes minutes, so the one-step walk runs a
//    prefix of a few selections and its time is extrapolated to 1,000.
//  - 1,000,000 sets out of C(40, 6), the whole run with its list file, against
//    writing the same bytes to a file with one buffered write per line.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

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

// fwrite per line through the default stdio buffer; with sync, also flushed
// to the disk as the list writer does before it renames the new list.
void BM_PlainWrite_same_bytes(benchmark::State& state, const std::vector<std::string>& lines,
                              bool sync) {
  ScratchDir dir;
  const std::string file = (dir.Path() / "plain.dat").string();
  for (auto _ : state) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    for (const auto& line : lines) std::fwrite(line.data(), 1, line.size(), out);
    if (sync) {
      std::fflush(out);
      fsync(fileno(out));
    }
    std::fclose(out);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}

}  // namespace

BENCHMARK(BM_Leap_1000_of_C80_7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_prefix_of_C80_7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Generate_1000_of_C80_7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate_1000000_of_C40_6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::vector<std::string> lines = ListLines();  // made before any timing
  benchmark::RegisterBenchmark("BM_PlainWrite_same_bytes", [&lines](benchmark::State& state) {
    BM_PlainWrite_same_bytes(state, lines, false);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PlainWrite_same_bytes_and_fsync", [&lines](
                                                                         benchmark::State& state) {
    BM_PlainWrite_same_bytes(state, lines, true);
  })->Unit(benchmark::kMillisecond);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& s = reporter.seconds;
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
    std::printf("1,000 of C(80,7), whole run with its list file: %.3f ms (target under 5 ms)\n",
                s["BM_Generate_1000_of_C80_7"] * 1e3);
  }
  if (s.count("BM_Generate_1000000_of_C40_6") && s.count("BM_PlainWrite_same_bytes")) {
    const double run = s["BM_Generate_1000000_of_C40_6"];
    const double plain = s["BM_PlainWrite_same_bytes"];
    std::printf(
        "1,000,000 of C(40,6): run %.1f ms, plain write of the same bytes %.1f ms; "
        "run / plain = %.2fx (target within 2x)\n",
        run * 1e3, plain * 1e3, run / plain);
    if (s.count("BM_PlainWrite_same_bytes_and_fsync")) {
      const double synced = s["BM_PlainWrite_same_bytes_and_fsync"];
      std::printf(
          "  the run syncs its list before the rename; against a plain write that syncs too "
          "(%.1f ms): %.2fx\n",
          synced * 1e3, run / synced);
    }
  }
  benchmark::Shutdown();
  return 0;
}
