// The words of the covering search, shared by every phase and its callers:
// the promise searched for, a set and a list, the limits, what the search
// shows while it runs and what the caller asks of it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace covering {

struct CoverProblem {
  int numbers = 0;  // hot numbers, at most 80
  int setSize = 0;  // hot numbers in every set, 1 to 7
  int t = 0;        // numbers a set must share ...
  int m = 0;        // ... with every m-subset of the hot numbers
};

// The memory the search may take: beyond it the machine would page rather
// than search. Each search on a core keeps a count and a bit for every
// m-subset; one of them must fit.
inline constexpr uint64_t kCoverMemory = uint64_t{512} << 20;
// The most m-subsets one search keeps in that memory, with room to spare
// for the greedy start's marks, the sets and the exact check.
inline constexpr uint64_t kMaxCoverTargets = 180'000'000;
// The most sets a list may hold: the counts per m-subset are 16 bits wide.
inline constexpr std::size_t kMaxCoverSets = 60'000;

// One set as ascending indices of hot numbers.
using CoverSet = std::vector<int>;

struct CoverResult {
  std::vector<CoverSet> sets;  // in ascending order, each ascending
  uint64_t uncovered = 0;      // m-subsets meeting no set in t numbers, by the search's own count
  uint64_t targets = 0;        // all m-subsets of the hot numbers
  std::size_t greedySize = 0;  // the sets of the greedy start
  uint64_t greedyUncovered = 0;
  bool stopped = false;  // ended early by the progress callback
  // Ended early because the list is full (or full enough) and as short as
  // any such list can be (LeastListSize, LeastShareListSize): no time could
  // find a shorter one.
  bool provenShortest = false;
  // A seeded search that reached the end of its seconds before its counted
  // work was done: another run of the same seed may give another list.
  bool cutShort = false;
};

// What the search shows while it runs.
struct CoverProgress {
  std::size_t bestSize = 0;
  uint64_t bestUncovered = 0;
  double secondsLeft = 0;
  const char* phase = "";  // what the search is doing: "greedy", "parts", ...
};

struct CoverSearchOptions {
  // How long to search. With a seed the search counts work instead of time,
  // about this many seconds of it on a machine like ours, so that the same
  // seed gives the same list whatever else the machine is doing.
  double seconds = 10;
  // At most this many sets: when the full promise needs more, the list of
  // this many that leaves the fewest m-subsets uncovered.
  std::optional<std::size_t> maxSets;
  // A list that leaves no more than this many m-subsets uncovered is full
  // enough: the search then looks for the fewest sets that do so. 0 asks
  // for the whole promise.
  uint64_t allowedHoles = 0;
  std::optional<uint64_t> seed;
  unsigned workers = 0;  // independent searches, one per core when 0
  // Lists built from parts of the hot numbers as a start, on large problems.
  bool splitHotNumbers = true;
  // The clock the search reads its time from; the steady clock when empty.
  std::function<std::chrono::steady_clock::time_point()> clock;
  // Called from the caller's thread at least every 50 ms, from the start of
  // the search to its end, with the list that would be returned now; false
  // ends the search within a few hundredths of a second with that list.
  std::function<bool(const CoverProgress&)> progress;
};

}  // namespace covering
