// The usual benchmark table, keeping each benchmark's mean real time per
// iteration, in seconds, so that a benchmark can print ours beside its
// baseline once all have run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds[run.benchmark_name()] =
            run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
  }
  // The time of the first benchmark whose name starts with the given one
  // (names gain suffixes such as "/iterations:1"); 0 when none ran.
  double SecondsOf(const std::string& name) const {
    for (const auto& [ran, time] : seconds) {
      if (ran.starts_with(name)) return time;
    }
    return 0;
  }
  std::map<std::string, double> seconds;
};
