// What waiting at the main menu costs: zelpo in tmux, the CPU time it uses
// in five seconds at its main menu, as a share of one core, and how often it
// woke, beside a `sleep` measured over the same five seconds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"

namespace {

constexpr auto kWindow = std::chrono::seconds(5);

struct CpuReading {
  long ticks = 0;       // utime + stime, in clock ticks
  long long nanos = 0;  // time on a CPU as the scheduler counts it, finer
  long wakeUps = 0;     // times it went to sleep and was woken, of every thread
};

std::string ReadText(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CpuReading ReadCpu(int pid) {
  CpuReading reading;
  const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return reading;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
  if (values.size() > 12) reading.ticks = std::stol(values[11]) + std::stol(values[12]);
  std::istringstream(ReadText("/proc/" + std::to_string(pid) + "/schedstat")) >> reading.nanos;
  std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("voluntary_ctxt_switches:")) reading.wakeUps = std::stol(line.substr(24));
  }
  return reading;
}

struct Share {
  double byTicks;  // per cent of one core
  double byNanos;
};

Share ShareOfCore(const CpuReading& before, const CpuReading& after,
                  std::chrono::duration<double> wall) {
  const double ticks =
      static_cast<double>(after.ticks - before.ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  const double nanos = static_cast<double>(after.nanos - before.nanos) / 1e9;
  return {100.0 * ticks / wall.count(), 100.0 * nanos / wall.count()};
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-idle-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "no temporary directory\n");
    return 1;
  }
  const std::filesystem::path dir = pattern;
  std::ofstream(dir / "zlp.dat", std::ios::binary) << "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";

  int status = 0;
  {
    TmuxSession zelpo({.command = {ZELPO_BINARY}, .dir = dir});
    TmuxSession sleeper({.command = {"sleep", "60"}, .dir = dir});
    zelpo.Keys("Enter");  // past the intro, straight to the main menu
    if (!zelpo.WaitFor(" Which do you want to do? ", std::chrono::seconds(10))) {
      std::fprintf(stderr, "zelpo did not reach its main menu\n");
      status = 1;
    } else {
      // Let the last redraw of the menu settle before the window opens.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const int zelpoPid = zelpo.Pid();
      const int sleepPid = sleeper.Pid();
      const CpuReading zelpoBefore = ReadCpu(zelpoPid);
      const CpuReading sleepBefore = ReadCpu(sleepPid);
      const auto start = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(kWindow);
      const CpuReading zelpoAfter = ReadCpu(zelpoPid);
      const CpuReading sleepAfter = ReadCpu(sleepPid);
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

      const Share ours = ShareOfCore(zelpoBefore, zelpoAfter, wall);
      const Share baseline = ShareOfCore(sleepBefore, sleepAfter, wall);
      std::printf("CPU while waiting %.1f s, per cent of one core (target for zelpo: under 1%%)\n",
                  wall.count());
      std::printf("%-28s %10s %12s %9s\n", "", "utime+stime", "scheduler", "wake-ups");
      std::printf("%-28s %9.3f%% %11.3f%% %9ld\n", "zelpo at the main menu", ours.byTicks,
                  ours.byNanos, zelpoAfter.wakeUps - zelpoBefore.wakeUps);
      std::printf("%-28s %9.3f%% %11.3f%% %9ld\n", "sleep (baseline)", baseline.byTicks,
                  baseline.byNanos, sleepAfter.wakeUps - sleepBefore.wakeUps);
      if (ours.byTicks >= 1.0) status = 2;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}
