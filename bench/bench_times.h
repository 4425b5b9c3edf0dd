// The usual benchmark table, keeping each benchmark's mean real time and CPU
// time per iteration, in seconds, so that a benchmark can print ours beside
// its baseline once all have run.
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
        cpuSeconds[run.benchmark_name()] =
            run.cpu_accumulated_time / static_cast<double>(run.iterations);
      }
    }
  }
  // The time of the first benchmark whose name starts with the given one
  // (names gain suffixes such as "/iterations:1"); 0 when none ran.
  double SecondsOf(const std::string& name) const { return First(seconds, name); }
  // The CPU time the same way (of every thread, for a benchmark that
  // measures the process's CPU time).
  double CpuSecondsOf(const std::string& name) const { return First(cpuSeconds, name); }
  std::map<std::string, double> seconds;
  std::map<std::string, double> cpuSeconds;

 private:
  static double First(const std::map<std::string, double>& times, const std::string& name) {
    for (const auto& [ran, time] : times) {
      if (ran.starts_with(name)) return time;
    }
    return 0;
  }
};
