// The search for a short list that keeps a promise "t if m": whenever m of the
// drawn numbers are among the hot numbers, some set holds t of those m. The
// hot numbers are taken as indices 0..numbers-1 here; the caller maps them to
// the lottery's numbers and adds the key numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cover/vocabulary.h"

namespace covering {

// Why the problem cannot be searched ("" when it can): sizes out of range,
// t above m, or more m-subsets than the search's memory keeps.
std::string CoverProblemError(const CoverProblem& problem);

// The plain greedy list: again and again the set that covers the most
// m-subsets still uncovered, until none is left or maxSets are taken; while
// the sets to choose from are more than a few million, the best of a few
// sets drawn around the first uncovered m-subset at each step.
CoverResult GreedyCover(const CoverProblem& problem,
                        std::optional<std::size_t> maxSets = std::nullopt);

// The greedy list, then, on every core, the lists a layout of the hot numbers
// maps onto themselves, the turning searches, and last the local search that
// moves single sets from the shortest full list found so far; never a worse
// list than its greedy start. The problem must be one CoverProblemError
// accepts.
CoverResult SearchCover(const CoverProblem& problem, const CoverSearchOptions& options);

}  // namespace covering
