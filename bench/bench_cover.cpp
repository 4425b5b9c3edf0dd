// zelpo make --cover against the plain greedy list and the best known sizes:
// one run of each case through the command's own path (search, exact check,
// list written), printed as a table.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/list_source.h"
#include "commands/make_command.h"
#include "wheel/cover_search.h"

namespace {

struct Case {
  const char* name;
  int draw;
  int hot;
  std::vector<int> keys;
  int t, m;
  const char* bestKnown;
};

std::vector<int> FirstNumbers(int count) {
  std::vector<int> numbers;
  for (int n = 1; n <= count; ++n) numbers.push_back(n);
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  // Only the cases whose names hold this text, e.g. "on 30".
  const std::string only = argc > 2 ? argv[2] : "";
  const Case cases[] = {
      {"3 if 3 on 20, sets of 6", 6, 20, {}, 3, 3, "71"},
      {"3 if 6 on 20, sets of 6", 6, 20, {}, 3, 6, "-"},
      {"4 if 6 on 20, sets of 6", 6, 20, {}, 4, 6, "-"},
      {"4 if 4 on 20, sets of 6", 6, 20, {}, 4, 4, ">= 344"},
      {"3 if 3 on 30, sets of 6", 6, 30, {}, 3, 3, "225"},
      {"3 if 3 on 20, sets of 5", 5, 20, {}, 3, 3, "-"},
      {"4 if 5 on 20, sets of 5", 5, 20, {}, 4, 5, "-"},
      {"3 if 3 on 20, sets of 7", 7, 20, {}, 3, 3, "-"},
      {"4 if 4 on 16, sets of 7", 7, 16, {}, 4, 4, "-"},
      {"3 if 4 on 24, 6 with key 49", 6, 24, {49}, 3, 4, "-"},
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench-cover-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::printf("zelpo make --cover, %.0f s of search a case, every core (pool 49)\n\n", seconds);
  std::printf(
      "| case | sets found | plain greedy | best known | seconds |\n|---|---|---|---|---|\n");
  for (const Case& c : cases) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    CoverRequest request;
    request.pool = 49;
    request.draw = c.draw;
    request.t = c.t;
    request.m = c.m;
    request.hot = FirstNumbers(c.hot);
    request.keys = c.keys;
    request.seconds = seconds;
    request.file = folder / "DRW-SIX.DAT";
    request.fileName = request.file.string();
    const int setSize = c.draw - static_cast<int>(c.keys.size());
    const CoverResult greedy = GreedyCover({c.hot, setSize, c.t, c.m});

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
    if (status != 0 || !list) {
      std::printf("| %s | failed: %s | | | |\n", c.name, err.str().c_str());
      continue;
    }
    std::printf("| %s | %zu | %zu | %s | %.1f |\n", c.name, list->sets.size(), greedy.sets.size(),
                c.bestKnown, took);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
