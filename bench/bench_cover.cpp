// zelpo make --cover against the plain greedy list and the best known sizes:
// each case through the command's own path (search, exact check, list
// written), as often as asked, each run in a child process of its own so
// that its peak memory is its own; the table shows the worst run, the best
// and the longest time.
//   bench_cover [SECONDS [ONLY [RUNS]]]: SECONDS for the cases without a
//   time of their own (default 10), only the cases whose names hold ONLY,
//   RUNS runs of each (default 1).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/list_source.h"
#include "commands/make_command.h"
#include "cover/bounds.h"
#include "cover/priorities.h"
#include "cover/search.h"
#include "wheel/guarantee_holes.h"

namespace {

using covering::CoverResult;
using covering::GreedyCover;
using covering::SearchCover;

struct Case {
  const char* name;
  int draw;
  int hot;
  std::vector<int> keys;
  int t, m;
  const char* bestKnown;
  double seconds;                         // 0: the bench's own
  std::vector<covering::Promise> also{};  // further guarantees, in order
  std::size_t maxSets = 0;                // a budget, or none
};

std::vector<int> FirstNumbers(int count) {
  std::vector<int> numbers;
  for (int n = 1; n <= count; ++n) numbers.push_back(n);
  return numbers;
}

struct Run {
  long long sets = -1;  // -1: failed
  long long holes = 0;  // of the first guarantee
  double seconds = 0;
  long peakKb = 0;
};

// One run of the case in a child: its sets and time through a pipe, its
// peak memory from the kernel.
Run RunOnce(const Case& c, double seconds, const std::filesystem::path& folder) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    CoverRequest request;
    request.pool = 49;
    request.draw = c.draw;
    request.t = c.t;
    request.m = c.m;
    request.hot = FirstNumbers(c.hot);
    request.keys = c.keys;
    request.seconds = seconds;
    request.alsoKeep = c.also;
    if (c.maxSets > 0) request.maxSets = c.maxSets;
    request.file = folder / ("DRW-" + std::to_string(::getpid()) + ".DAT");
    request.fileName = request.file.string();
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = MakeCoverList(request, SearchCover, out, err);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ListSource source;
    source.listFile = request.file.string();
    source.pool = 49;
    source.draw = c.draw;
    const Outcome<CurrentList> list = LoadCurrentList(source);
    const long long holes =
        list
            ? static_cast<long long>(FindGuaranteeHoles(list->sets, request.hot, c.t, c.m, 0).count)
            : 0;
    char line[64];
    const int length = std::snprintf(
        line, sizeof line, "%lld %.3f %lld\n",
        status == 0 && list ? static_cast<long long>(list->sets.size()) : -1LL, took, holes);
    if (::write(pipeEnds[1], line, static_cast<std::size_t>(length)) != length) std::_Exit(1);
    if (status != 0) std::fprintf(stderr, "%s", err.str().c_str());
    std::_Exit(0);
  }
  ::close(pipeEnds[1]);
  char text[64] = {};
  const ssize_t got = ::read(pipeEnds[0], text, sizeof text - 1);
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  Run run;
  if (got > 0) std::sscanf(text, "%lld %lf %lld", &run.sets, &run.seconds, &run.holes);
  run.peakKb = usage.ru_maxrss;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  const std::string only = argc > 2 ? argv[2] : "";
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const Case cases[] = {
      {"3 if 3 on 20, sets of 6", 6, 20, {}, 3, 3, "71 (70 claimed)", 0},
      {"3 if 3 on 22, sets of 6", 6, 22, {}, 3, 3, "77", 0},
      {"3 if 3 on 26, sets of 6", 6, 26, {}, 3, 3, "130", 0},
      {"3 if 3 on 30, sets of 6", 6, 30, {}, 3, 3, "225", 0},
      {"4 if 4 on 20, sets of 6", 6, 20, {}, 4, 4, ">= 344", 60},
      {"3 if 6 on 20, sets of 6", 6, 20, {}, 3, 6, "-", 0},
      {"4 if 6 on 20, sets of 6", 6, 20, {}, 4, 6, "-", 0},
      {"3 if 4 on 27, sets of 6", 6, 27, {}, 3, 4, "86", 0},
      {"3 if 6 on 40, sets of 6", 6, 40, {}, 3, 6, "-", 10},
      {"3 if 6 on 45, sets of 6", 6, 45, {}, 3, 6, "-", 10},
      {"3 if 6 on 49, sets of 6", 6, 49, {}, 3, 6, "163", 60},
      {"3 if 3 on 20, sets of 5", 5, 20, {}, 3, 3, "-", 0},
      {"4 if 5 on 20, sets of 5", 5, 20, {}, 4, 5, "-", 0},
      {"3 if 3 on 20, sets of 7", 7, 20, {}, 3, 3, "-", 0},
      {"4 if 4 on 16, sets of 7", 7, 16, {}, 4, 4, "-", 0},
      {"3 if 4 on 24, 6 with key 49", 6, 24, {49}, 3, 4, "-", 0},
      {"3 if 3 and 4 if 5 on 20, sets of 6", 6, 20, {}, 3, 3, "-", 0, {{4, 5}}},
      {"3 if 3 and 2 if 2 on 16, sets of 6", 6, 16, {}, 3, 3, "-", 0, {{2, 2}}},
  };
  // Within a budget: the holes of the guarantee beside those of the
  // screens' every-d-th list of as many sets, which the list never loses to.
  const Case budgets[] = {
      {"4 if 6 on 20 in 50 sets", 6, 20, {}, 4, 6, "-", 0, {}, 50},
      {"3 if 4 on 16 in 20 sets", 6, 16, {}, 3, 4, "-", 0, {}, 20},
      {"4 if 4 on 20 in 300 sets", 6, 20, {}, 4, 4, "-", 0, {}, 300},
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench-cover-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::printf("zelpo make --cover, every core (pool 49), %d run(s) a case\n\n", runs);
  std::printf(
      "| case | seconds asked | sets found (worst, best) | plain greedy | best known | least "
      "possible | longest run, s | peak memory, MB |\n|---|---|---|---|---|---|---|---|\n");
  std::fflush(stdout);
  for (const Case& c : cases) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    const double asked = c.seconds > 0 ? c.seconds : seconds;
    const int setSize = c.draw - static_cast<int>(c.keys.size());
    const CoverResult greedy = GreedyCover({c.hot, setSize, c.t, c.m});
    long long worst = -1, best = -1;
    double longest = 0;
    long peakKb = 0;
    bool failed = false;
    for (int r = 0; r < runs; ++r) {
      const Run run = RunOnce(c, asked, folder);
      if (run.sets < 0) failed = true;
      worst = std::max(worst, run.sets);
      best = best < 0 ? run.sets : std::min(best, run.sets);
      longest = std::max(longest, run.seconds);
      peakKb = std::max(peakKb, run.peakKb);
    }
    // The least possible of every guarantee asked, by counting.
    uint64_t least = covering::LeastListSize({c.hot, setSize, c.t, c.m});
    for (const covering::Promise& p : c.also)
      least = std::max(least, covering::LeastListSize({c.hot, setSize, p.t, p.m}));
    if (failed) {
      std::printf("| %s | %.0f | failed | | | | | |\n", c.name, asked);
    } else {
      std::printf("| %s | %.0f | %lld, %lld | %zu | %s | %llu | %.1f | %ld |\n", c.name, asked,
                  worst, best, greedy.sets.size(), c.bestKnown,
                  static_cast<unsigned long long>(least), longest, peakKb / 1024);
    }
    std::fflush(stdout);
  }
  std::printf(
      "\nWithin a budget: the holes left (worst, best) beside the every-d-th list of as many "
      "sets\n\n| case | holes (worst, best) | every-d-th list |\n|---|---|---|\n");
  for (const Case& c : budgets) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    const int setSize = c.draw - static_cast<int>(c.keys.size());
    const std::vector<covering::CoverSet> screens = ScreensEveryDthList(c.hot, setSize, c.maxSets);
    const uint64_t theirs = covering::HolesInOrder({c.hot, setSize, {{c.t, c.m}}}, screens).front();
    long long worst = -1, best = -1;
    for (int r = 0; r < runs; ++r) {
      const Run run = RunOnce(c, c.seconds > 0 ? c.seconds : seconds, folder);
      if (run.sets < 0) {
        worst = -1;
        break;
      }
      worst = std::max(worst, run.holes);
      best = best < 0 ? run.holes : std::min(best, run.holes);
    }
    if (worst < 0) {
      std::printf("| %s | failed | %llu |\n", c.name, static_cast<unsigned long long>(theirs));
    } else {
      std::printf("| %s | %lld, %lld | %llu |\n", c.name, worst, best,
                  static_cast<unsigned long long>(theirs));
    }
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
