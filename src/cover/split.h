// Lists built from parts of the hot numbers: the hot numbers cut into
// parts, each part given its own promise "t if m_i" and its own list, the
// lists joined. A draw with m hot numbers has at least m_i of them in some
// part unless it has at most m_i - 1 in every part, so the joined list keeps
// "t if m" whenever those most numbers add up to less than m: for two parts,
// "t if a" on one and "t if (m - a + 1)" on the other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "cover/run.h"
#include "cover/vocabulary.h"

namespace covering {

// A run of consecutive hot numbers and the promise its own list keeps.
struct CoverPart {
  int numbers = 0;
  int m = 0;
  friend bool operator==(const CoverPart&, const CoverPart&) = default;
};

// True when lists keeping "t if parts[i].m" on the parts, whatever they are,
// keep "t if m" on all the hot numbers together.
[[nodiscard]] bool SplitKeepsPromise(std::span<const CoverPart> parts, int t, int m);

// A part's list size as estimated, or nothing when it was not estimated.
using PartEstimate = std::function<std::optional<uint64_t>(CoverPart)>;

// The split into two parts or more, each holding at least a set's numbers
// and keeping at least "t if t", whose estimated sizes add up to the least;
// empty when no split has estimates for all its parts.
[[nodiscard]] std::vector<CoverPart> CheapestSplit(int numbers, int setSize, int t, int m,
                                                   const PartEstimate& estimate);

// The problems large enough that a built list may beat the search's own.
inline constexpr uint64_t kLeastSplitTargets = 200'000;

// The search of one part, the whole search below the parts: passed in, so
// that the parts need not know the search that starts them.
using PartSearch = std::function<CoverResult(const CoverProblem&, const CoverSearchOptions&)>;

// Estimates every part by its greedy list on every core, offers the joined
// greedy lists of the cheapest split to the board, then searches each of
// its parts with searchPart in shares of the time, offering the joined list
// again whenever a part comes out shorter; all within `share` of the
// search's seconds from its start (of its counted work, seeded).
void SplitStart(SearchRun& run, const CoverProblem& problem, double share,
                const PartSearch& searchPart);

}  // namespace covering
