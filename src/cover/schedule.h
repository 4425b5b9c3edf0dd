// The schedule of one covering search: its phases in the order they run,
// each with the share of the search's seconds it takes, when it runs and
// what it does. The progress line names the phase under way from here, and
// a new phase is one more row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cover/run.h"
#include "cover/split.h"
#include "cover/vocabulary.h"

namespace covering {

// What the phases of one search hand on to the next.
struct Standing {
  SearchRun& run;
  const CoverProblem& problem;
  const PartSearch& searchPart;
  double spent = 0;  // the shares of the phases that ran
  std::size_t greedySize = 0;
  uint64_t greedyUncovered = 0;
  bool greedyDone = false;
};

// A share of the phase that takes what the phases before it left.
inline constexpr double kTheRest = -1;

struct Phase {
  const char* name;  // on the progress line
  double share;      // of the search's seconds, or kTheRest
  const char* when;  // in words
  bool (*runs)(const Standing&);
  // False where it found nothing to do after all, and took none of its share.
  bool (*run)(Standing&, double share);
};

// Every phase, in the order they run.
std::span<const Phase> SearchSchedule();

// The phases of the schedule that run, one after another, each named on the
// progress line while it runs; a share is counted only where its phase ran.
void RunSchedule(Standing& standing);

}  // namespace covering
