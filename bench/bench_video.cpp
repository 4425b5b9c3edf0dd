// The cost of showing things: the generation screen's two progress texts
// written into video memory, and a redraw of a screen whose every cell
// changed, through the real terminal's drawing. Each against a baseline, with
// the two side by side at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fakes/capture_printer.h"
#include "fakes/scripted_keys.h"
#include "fakes/virtual_clock.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "screen/direct_video.h"
#include "targets.h"

namespace {

// As the countdown shows them: 30 and 20 characters.
const std::string kCountdown = " Selection countdown  123456  ";
const std::string kSelected = " 123456 Selected    ";
constexpr uint8_t kProgressAttribute = MakeAttribute(14, 4);

void ProgressTexts(benchmark::State& state) {
  VideoMemory video;
  for (auto _ : state) {
    WriteString(video, kCountdown, 0, 12, 15, kProgressAttribute);
    WriteString(video, kSelected, 0, 12, 50, kProgressAttribute);
    benchmark::DoNotOptimize(video.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ProgressTexts);

// The same cells, made beforehand and copied in place.
void ProgressTextsMemcpy(benchmark::State& state) {
  std::vector<uint8_t> page(VideoMemory::kPageBytes);
  std::vector<uint8_t> countdown;
  std::vector<uint8_t> selected;
  for (char ch : kCountdown)
    countdown.insert(countdown.end(), {static_cast<uint8_t>(ch), kProgressAttribute});
  for (char ch : kSelected)
    selected.insert(selected.end(), {static_cast<uint8_t>(ch), kProgressAttribute});
  for (auto _ : state) {
    benchmark::DoNotOptimize(countdown.data());
    benchmark::DoNotOptimize(selected.data());
    std::memcpy(page.data() + VideoMemory::Offset(0, 12, 15), countdown.data(), countdown.size());
    std::memcpy(page.data() + VideoMemory::Offset(0, 12, 50), selected.data(), selected.size());
    benchmark::DoNotOptimize(page.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ProgressTextsMemcpy);

// Two full screens that differ in every cell, in runs of eight cells of one
// colour, as panels and boxes give.
std::vector<uint8_t> Frame(int shift) {
  std::vector<uint8_t> page(VideoMemory::kRows * VideoMemory::kRowBytes);
  for (int cell = 0; cell < VideoMemory::kRows * VideoMemory::kColumns; ++cell) {
    page[static_cast<std::size_t>(cell * 2)] = static_cast<uint8_t>(cell + shift);
    page[static_cast<std::size_t>(cell * 2 + 1)] =
        MakeAttribute((cell / 8 + shift) % 16, (cell / 80 + shift) % 8);
  }
  return page;
}

// The real terminal drawing to /dev/null, as an 80x25 terminal.
struct NullTerminal {
  NullTerminal() : output(std::fopen("/dev/null", "w")), input(std::fopen("/dev/null", "r")) {
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    terminal.Attach(machine.video, machine.console);
    started =
        output != nullptr && input != nullptr && terminal.Start(output, input, "tmux-256color");
  }
  ~NullTerminal() {
    terminal.Stop();
    if (output != nullptr) std::fclose(output);
    if (input != nullptr) std::fclose(input);
  }
  void Show(const std::vector<uint8_t>& frame) {
    for (std::size_t i = 0; i < frame.size(); ++i)
      machine.video.Write(static_cast<long>(i), frame[i]);
  }

  std::FILE* output;
  std::FILE* input;
  ScriptedKeys keys;
  VirtualClock clock;
  CapturePrinter printer;
  Machine machine{keys, clock, printer};
  Terminal terminal;
  bool started = false;
};

void FullRedraw(benchmark::State& state) {
  NullTerminal screen;
  if (!screen.started) {
    state.SkipWithError("no terminal on /dev/null");
    return;
  }
  const std::vector<uint8_t> frames[2] = {Frame(0), Frame(1)};
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    screen.Show(frames[next]);
    next ^= 1;
    state.ResumeTiming();
    screen.terminal.Refresh(true);
  }
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

// The least a redraw does: take in the page's 4000 bytes.
void FullRedrawMemcpy(benchmark::State& state) {
  const std::vector<uint8_t> frames[2] = {Frame(0), Frame(1)};
  std::vector<uint8_t> shown(frames[0].size());
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frames[next].data());
    std::memcpy(shown.data(), frames[next].data(), shown.size());
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
    next ^= 1;
  }
}
BENCHMARK(FullRedrawMemcpy)->Unit(benchmark::kMicrosecond);

// What every poll of a waiting loop pays when nothing changed.
void RefreshUnchanged(benchmark::State& state) {
  NullTerminal screen;
  if (!screen.started) {
    state.SkipWithError("no terminal on /dev/null");
    return;
  }
  screen.Show(Frame(0));
  screen.terminal.Refresh(true);
  for (auto _ : state) screen.terminal.Refresh(true);
}
BENCHMARK(RefreshUnchanged)->Unit(benchmark::kMicrosecond);

// The usual table, then each measurement beside its baseline.
class SideBySide : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      // Nanoseconds per iteration, whatever unit the table shows.
      nanoseconds_[run.benchmark_name()] =
          run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  int ExitStatus() const { return targets_.ExitStatus(); }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-26s %14s %14s %9s %12s\n", "", "ours", "baseline", "ratio", "target");
    Line("progress texts (pair)", "ProgressTexts", "ProgressTextsMemcpy", 100.0, "ns");
    Line("full-screen redraw", "FullRedraw", "FullRedrawMemcpy", 2e6, "us");
    if (nanoseconds_.contains("RefreshUnchanged")) {
      std::printf("%-26s %11.2f us   (a refresh with nothing to draw)\n",
                  "refresh, nothing changed", nanoseconds_["RefreshUnchanged"] / 1e3);
    }
  }

 private:
  void Line(const char* what, const std::string& ours, const std::string& baseline, double targetNs,
            const char* unit) {
    if (!nanoseconds_.contains(ours) || !nanoseconds_.contains(baseline)) return;
    const double scale = std::string(unit) == "us" ? 1e3 : 1.0;
    const double mine = nanoseconds_[ours];
    const double base = nanoseconds_[baseline];
    std::printf("%-26s %11.2f %s %11.2f %s %8.1fx %7s %.0f %s  %s\n", what, mine / scale, unit,
                base / scale, unit, mine / base, "<", targetNs / scale, unit,
                targets_.Check(mine < targetNs));
  }

  std::map<std::string, double> nanoseconds_;
  Targets targets_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.ExitStatus();
}
