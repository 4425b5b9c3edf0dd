// zelpo make --cover T:M: a list as short as the search can make it that
// keeps the promise "T if M" on the hot numbers, proven before it is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cover/priorities.h"
#include "cover/search.h"

struct CoverRequest {
  int pool = 0;
  int draw = 0;
  int t = 0;  // the first guarantee, the one that matters most
  int m = 0;
  std::vector<covering::Promise> alsoKeep;  // the further guarantees, in order
  std::vector<int> hot;                     // ascending
  std::vector<int> keys;                    // in the order given: key slot 1 first
  int blanks = 0;                           // key slots without a number, after the keys
  double seconds = 10;
  std::optional<std::size_t> maxSets;
  // With --share: the share of the draws asked for, as "97.5", and the
  // m-subsets of the one guarantee a list may leave uncovered for it.
  std::string share;
  uint64_t allowedHoles = 0;
  std::optional<uint64_t> seed;
  std::optional<std::filesystem::path> from;  // a list whose sets are kept, added to
  std::string fromName;                       // as the user knows it
  std::filesystem::path file;                 // the list to replace
  std::string fileName;                       // as the user knows it

  // The hot numbers in every set: the draw less the key positions.
  [[nodiscard]] int SetSize() const { return draw - static_cast<int>(keys.size()) - blanks; }
};

// The m-subsets of `subsets` a list may leave uncovered and still win on at
// least `share` percent of them: floor((1 - share/100) x subsets), exactly,
// the share read as a decimal above 0 and at most 100 with at most 6
// decimals ("97.5"); nothing for any other text.
[[nodiscard]] std::optional<uint64_t> HolesAllowedBy(std::string_view share, uint64_t subsets);

// The list the screens make of as many sets of setSize out of hot numbers:
// every d-th combination of them in order, as hot indices.
[[nodiscard]] std::vector<covering::CoverSet> ScreensEveryDthList(int hot, int setSize,
                                                                  std::size_t sets);

// The search that finds the sets; the command passes SearchCover.
using CoverSearchRun = std::function<covering::CoverResult(const covering::CoverProblem&,
                                                           const covering::CoverSearchOptions&)>;

// Searches, checks the list found with the exact check of each guarantee and
// writes it only when the check agrees with what the search claims, all
// within the request's seconds and a tenth more (and a second for the
// check). Returns the exit status: 0 written, 1 not written (the check
// disagreed, or the file could not be replaced), 128 + the signal for a run
// a signal stopped: with the best list found written, or with the old list
// when none was found yet or the signal came while it was written.
int MakeCoverList(const CoverRequest& request, const CoverSearchRun& search, std::ostream& out,
                  std::ostream& err);
