#include "commands/make_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>

#include "commands/command_line.h"
#include "commands/guarantee_text.h"
#include "commands/list_source.h"
#include "commands/report_text.h"
#include "commands/status_line.h"
#include "commands/subcommand_rules.h"
#include "files/list_file.h"
#include "files/list_header.h"
#include "signals/signal_watch.h"
#include "text/shown_text.h"
#include "wheel/binomial.h"
#include "wheel/combination_walk.h"
#include "wheel/guarantee_holes.h"
#include "wheel/list_lines.h"
#include "wheel/number_list.h"

namespace {

using covering::CoverProblem;
using covering::CoverProblemError;
using covering::CoverProgress;
using covering::CoverResult;
using covering::CoverSearchOptions;
using covering::CoverSet;
using covering::kMaxCoverSets;
using covering::SearchCover;
using Clock = std::chrono::steady_clock;

struct MakeOptions {
  ListSource source;
  std::vector<std::string> covers;
  std::string hot;
  std::optional<std::string> keys;
  int blanks = 0;
  double seconds = 10;
  std::optional<long long> maxSets;
  std::optional<uint64_t> seed;
  std::optional<std::string> from;
  std::optional<std::string> share;
};

// A share of the draws as a percentage numerator / denominator, exactly as
// written, and written again without the zeros that say nothing ("97.50"
// is "97.5").
struct ExactShare {
  uint64_t numerator = 0;
  uint64_t denominator = 1;
  std::string text;
};

// Decimals beyond these would ask for less than one m-subset in the
// largest problem the search takes.
constexpr std::size_t kMostShareDecimals = 6;

std::optional<ExactShare> ReadShare(std::string_view share) {
  const std::size_t point = share.find('.');
  std::string_view whole = share.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? "" : share.substr(point + 1);
  const auto digits = [](std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole) || (point != std::string_view::npos && !digits(decimals))) return {};
  while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  if (decimals.size() > kMostShareDecimals || whole.size() > 3) return {};
  ExactShare exact;
  for (char c : whole) exact.numerator = exact.numerator * 10 + static_cast<uint64_t>(c - '0');
  for (char c : decimals) {
    exact.numerator = exact.numerator * 10 + static_cast<uint64_t>(c - '0');
    exact.denominator *= 10;
  }
  if (exact.numerator == 0 || exact.numerator > 100 * exact.denominator) return {};
  exact.text = std::string(whole) + (decimals.empty() ? "" : "." + std::string(decimals));
  return exact;
}

}  // namespace

std::optional<uint64_t> HolesAllowedBy(std::string_view share, uint64_t subsets) {
  const std::optional<ExactShare> exact = ReadShare(share);
  if (!exact) return std::nullopt;
  // floor(subsets x missed / whole) in two steps, so that nothing overflows.
  const uint64_t whole = 100 * exact->denominator;
  const uint64_t missed = whole - exact->numerator;
  return subsets / whole * missed + subsets % whole * missed / whole;
}

namespace {

// The request from the options in this lottery, or the one line that says
// what is wrong with them.
Outcome<CoverRequest> ReadRequest(const MakeOptions& options, const Lottery& lottery) {
  CoverRequest request;
  request.pool = lottery.pool;
  request.draw = lottery.draw;
  std::vector<covering::Promise> promises;
  for (const std::string& cover : options.covers) {
    const std::optional<GuaranteeAsked> asked = ReadGuarantee(cover);
    if (!asked) {
      return Failure{"--cover " + Excerpt(cover) + ": give T:M, two whole numbers, as in 3:3"};
    }
    const covering::Promise promise{asked->t, asked->m};
    if (std::find(promises.begin(), promises.end(), promise) != promises.end()) {
      return Failure{"--cover " + std::to_string(promise.t) + ":" + std::to_string(promise.m) +
                     " is given twice"};
    }
    promises.push_back(promise);
  }
  request.t = promises.front().t;
  request.m = promises.front().m;
  request.alsoKeep.assign(promises.begin() + 1, promises.end());
  const NumberListRules numbers =
      NumberListRules::Within(request.pool).WithRanges().PartedBy(kTypedSeparators);
  Outcome<std::vector<int>> hot = ReadNumberList(options.hot, numbers);
  if (!hot) return Failure{"--hot " + Quoted(options.hot) + ": " + hot.Reason()};
  request.hot = std::move(*hot);
  std::sort(request.hot.begin(), request.hot.end());
  if (options.keys) {
    Outcome<std::vector<int>> keys = ReadNumberList(*options.keys, numbers);
    if (!keys) return Failure{"--keys " + Quoted(*options.keys) + ": " + keys.Reason()};
    request.keys = std::move(*keys);
    for (int key : request.keys) {
      if (std::binary_search(request.hot.begin(), request.hot.end(), key)) {
        return Failure{"--keys: " + std::to_string(key) +
                       " is a hot number too; a key is in every set already"};
      }
    }
  }
  request.blanks = options.blanks;
  const int slots = static_cast<int>(request.keys.size()) + request.blanks;
  if (slots > 4) {
    return Failure{"there are 4 key positions at most: " + std::to_string(slots) +
                   " keys and blanks given"};
  }
  const int setSize = request.SetSize();
  if (setSize < 1)
    return Failure{"no place is left for hot numbers in a set of " + std::to_string(request.draw)};
  if (static_cast<int>(request.hot.size()) < setSize) {
    return Failure{"a set holds " + std::to_string(setSize) + " hot numbers, but only " +
                   std::to_string(request.hot.size()) + " are given"};
  }
  for (const covering::Promise& promise : promises) {
    const std::string cover = std::to_string(promise.t) + ":" + std::to_string(promise.m);
    if (promise.t < 1 || promise.t > promise.m)
      return Failure{"--cover " + cover + ": T must be from 1 to M"};
    if (promise.m > setSize) {
      return Failure{"--cover " + cover + ": M is above the " + std::to_string(setSize) +
                     " hot numbers of a set"};
    }
    const CoverProblem each{static_cast<int>(request.hot.size()), setSize, promise.t, promise.m};
    if (std::string problemError = CoverProblemError(each); !problemError.empty())
      return Failure{problemError};
  }
  if (options.share) {
    // The share of the draws is the share of the m-subsets only for one
    // guarantee searched from nothing and with no limit on the sets.
    const std::string why = "--share " + Quoted(*options.share) + ": ";
    if (promises.size() > 1) return Failure{why + "give one --cover with it, not several"};
    if (options.from) return Failure{why + "not with --from: the share is of a list made anew"};
    if (options.maxSets) {
      return Failure{why +
                     "not with --max-sets: the share asked decides the sets, the fewest that "
                     "keep it"};
    }
    const std::optional<ExactShare> exact = ReadShare(*options.share);
    if (!exact) {
      return Failure{why + "give a share of the draws in percent, above 0 and at most 100, " +
                     "as 97.5, with at most " + std::to_string(kMostShareDecimals) + " decimals"};
    }
    request.share = exact->text;
    request.allowedHoles =
        *HolesAllowedBy(*options.share, Binomial(static_cast<int>(request.hot.size()), request.m));
  }
  request.seconds = options.seconds;
  if (options.maxSets) request.maxSets = static_cast<std::size_t>(*options.maxSets);
  request.seed = options.seed;
  if (options.from) {
    request.from = *options.from;
    request.fromName = *options.from;
  }
  request.fileName = options.source.listFile.value_or(kListFileName);
  request.file = options.source.listFile ? std::filesystem::path(*options.source.listFile)
                                         : options.source.folder / kListFileName;
  return request;
}

// The list that would be written now, if any yet, and the time left, on one
// line of err, rewritten in place.
void ShowProgress(StatusLine& line, const CoverProgress& progress) {
  if (!line.Due()) return;
  std::string text = "zelpo make: ";
  if (progress.bestSize == 0) {
    text += "building the first list (" + std::string(progress.phase) + ")";
  } else {
    text += "best so far " + GroupedCount(progress.bestSize) + " sets";
    if (progress.bestUncovered > 0) text += ", " + GroupedCount(progress.bestUncovered) + " holes";
    text += " (" + std::string(progress.phase) + ")";
  }
  line.Show(text + ", " + std::to_string(std::lround(std::ceil(progress.secondsLeft))) + " s left");
}

// The lottery set of one search set: its hot numbers and every key.
LotterySet ToLotterySet(const CoverSet& set, const CoverRequest& request) {
  std::vector<int> numbers(request.keys);
  for (int index : set) numbers.push_back(request.hot[static_cast<std::size_t>(index)]);
  std::sort(numbers.begin(), numbers.end());
  LotterySet line;
  for (int n : numbers) line.numbers[line.size++] = static_cast<uint8_t>(n);
  return line;
}

// Writes the list in place of the old one, its header naming the guarantees
// and whether the budget kept them only in part, or on the share of the
// draws asked for; a signal meanwhile (when
// none stopped the search before) leaves the old list and no temporary file
// behind.
Completion WriteList(const CoverRequest& request, const std::vector<LotterySet>& sets, bool inPart,
                     const SignalWatch& watch, int stoppedBy) {
  ListWriter list(request.file);
  const int slots = static_cast<int>(request.keys.size()) + request.blanks;
  std::vector<int16_t> hot(request.hot.begin(), request.hot.end());
  std::vector<int16_t> keySlots(request.keys.begin(), request.keys.end());
  keySlots.resize(static_cast<std::size_t>(slots), 0);
  std::vector<KeptGuarantee> kept{{request.t, request.m}};
  for (const covering::Promise& also : request.alsoKeep) kept.push_back({also.t, also.m});
  const std::string share = inPart && !request.share.empty() ? request.share + "%" : "";
  WriteListHeader(
      list, GuaranteeListHeader(sets.size(), kept, inPart, static_cast<int>(request.keys.size()),
                                hot, keySlots, share));
  char line[kMaxSetLine];
  std::array<int16_t, kMaxDraw> values{};
  for (const LotterySet& set : sets) {
    for (std::size_t i = 0; i < set.size; ++i) values[i] = set.numbers[i];
    list.WriteQuoted(
        std::string_view(line, FormatSetLine(std::span(values).first(set.size), line)));
  }
  if (stoppedBy == 0 && watch.Interrupted()) return Failure{"stopped by a signal"};
  if (list.Ok() && list.Commit()) return Success();
  return Failure{list.Error()};
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

}  // namespace

namespace {

// The moves a seeded search for several guarantees tries in a second, so
// that the same seed gives the same list whatever the machine is doing.
constexpr double kOrderMovesPerSecond = 20'000;
// The share of the time the searches for each guarantee take; the rest goes
// to the search that keeps them together.
constexpr double kEachSearchShare = 0.6;

// What the searches made of a request: the sets, the holes they count of
// each guarantee asked, and how they ended.
struct Found {
  std::vector<CoverSet> sets;
  std::vector<uint64_t> holes;  // of each guarantee asked, in order
  std::size_t greedySize = 0;
  uint64_t greedyUncovered = 0;
  bool stopped = false;
  bool provenShortest = false;
  bool cutShort = false;
  // With a budget: the guarantees of the screens' every-d-th list of as many
  // sets, kept too; empty when that list was not compared.
  std::vector<covering::Promise> screensKeep;
  bool screensCompared = false;
  std::optional<std::size_t> kept;  // the sets of the --from list, all kept
};

std::vector<covering::Promise> AskedPromises(const CoverRequest& request) {
  std::vector<covering::Promise> promises{{request.t, request.m}};
  promises.insert(promises.end(), request.alsoKeep.begin(), request.alsoKeep.end());
  return promises;
}

// The guarantees "sure(j) if j" the list is sure of, for every count j of
// drawn hot numbers up to the draw.
std::vector<covering::Promise> SureOf(int hot, const std::vector<CoverSet>& sets, int draw) {
  std::vector<covering::Promise> sure;
  const std::vector<int> matches = covering::SureMatches(hot, sets, std::min(draw, hot));
  for (std::size_t j = 1; j < matches.size(); ++j) {
    if (matches[j] > 0) sure.push_back({matches[j], static_cast<int>(j)});
  }
  return sure;
}

// Several guarantees, or one within a budget: each searched alone in its
// share of the time, then moved together in the order given. Without a
// budget the lists of each are joined and the shortest list found that
// keeps them all is taken; with one, the screens' every-d-th list of as
// many sets comes first in the order, so that the list is sure of at least
// as much as it whatever the count of drawn hot numbers, and is one start.
Found SearchInOrder(const CoverRequest& request, const CoverSearchRun& search,
                    CoverSearchOptions options, const std::function<bool()>& stop) {
  const int hot = static_cast<int>(request.hot.size());
  const int setSize = request.SetSize();
  const std::vector<covering::Promise> asked = AskedPromises(request);
  const Clock::time_point start = Clock::now();
  const double seconds = request.seconds;
  const std::size_t searches = request.maxSets ? 1 : asked.size();
  options.seconds = seconds * kEachSearchShare / static_cast<double>(searches);
  Found found;
  std::vector<std::vector<CoverSet>> lists;
  for (std::size_t i = 0; i < searches; ++i) {
    const CoverResult result = search(CoverProblem{hot, setSize, asked[i].t, asked[i].m}, options);
    if (i == 0) {
      found.greedySize = result.greedySize;
      found.greedyUncovered = result.greedyUncovered;
    }
    found.stopped = found.stopped || result.stopped;
    found.cutShort = found.cutShort || result.cutShort;
    lists.push_back(result.sets);
    // A search that miscounts its own list, or found none that keeps its
    // promise, hands it on as it is, for the exact check to refuse.
    const covering::PriorityProblem alone{hot, setSize, {asked[i]}};
    const bool miscounted = covering::HolesInOrder(alone, result.sets).front() != result.uncovered;
    if (miscounted || (!request.maxSets && result.uncovered != 0)) {
      found.sets = result.sets;
      found.holes.assign(asked.size(), 0);
      found.holes[i] = result.uncovered;
      return found;
    }
    // Stopped: the list as it stands, each promise counted.
    if (result.stopped) {
      found.sets = result.sets;
      found.holes = covering::HolesInOrder({hot, setSize, asked}, found.sets);
      return found;
    }
  }
  covering::PriorityProblem problem{hot, setSize, asked};
  std::vector<CoverSet> from;
  if (request.maxSets) {
    from = lists.front();
    const uint64_t possible = Binomial(hot, setSize);
    if (*request.maxSets < possible) {
      const std::vector<CoverSet> screens = ScreensEveryDthList(hot, setSize, *request.maxSets);
      covering::PriorityProblem withScreens{hot, setSize, SureOf(hot, screens, request.draw)};
      withScreens.promises.insert(withScreens.promises.end(), asked.begin(), asked.end());
      if (covering::PriorityTargets(withScreens) <= covering::kMaxCoverTargets) {
        found.screensKeep.assign(
            withScreens.promises.begin(),
            withScreens.promises.end() - static_cast<std::ptrdiff_t>(asked.size()));
        found.screensCompared = true;
        problem = withScreens;
        const std::vector<uint64_t> a = covering::HolesInOrder(problem, screens),
                                    b = covering::HolesInOrder(problem, from);
        if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end())) from = screens;
      }
    }
  } else {
    for (const std::vector<CoverSet>& list : lists)
      from.insert(from.end(), list.begin(), list.end());
    std::sort(from.begin(), from.end());
    from.erase(std::unique(from.begin(), from.end()), from.end());
  }
  covering::PrioritySearchOptions order;
  order.seed = request.seed.value_or(std::random_device{}());
  order.shrink = !request.maxSets;
  // The rest of the time; a seeded run counts its moves instead, and only
  // the run's whole allowance (a tenth more and half a second) cuts it short.
  const auto after = [&](double s) {
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  const Clock::time_point end = request.seed ? after(1.1 * seconds + 0.5) : after(seconds);
  if (request.seed) {
    order.moves = static_cast<uint64_t>(seconds * (1 - kEachSearchShare) * kOrderMovesPerSecond);
  }
  bool timeUp = false;
  order.halt = [&] {
    if (stop()) {
      found.stopped = true;
      return true;
    }
    timeUp = Clock::now() >= end;
    return timeUp;
  };
  covering::PriorityList kept = covering::KeepInOrder(problem, from, order);
  if (request.seed && timeUp) found.cutShort = true;
  found.sets = std::move(kept.sets);
  // The asked guarantees are the last of the problem's promises.
  found.holes.assign(kept.holes.end() - static_cast<std::ptrdiff_t>(asked.size()),
                     kept.holes.end());
  return found;
}

// The sets of the --from list as hot indices: each must hold every key and
// otherwise hot numbers only, as many as a set of the request holds.
Outcome<std::vector<CoverSet>> FromSets(const CoverRequest& request) {
  ListSource source;
  source.listFile = request.from->string();
  source.pool = request.pool;
  source.draw = request.draw;
  const Outcome<CurrentList> list = LoadCurrentList(source);
  if (!list) return Failure{"--from: " + list.Reason()};
  std::vector<CoverSet> sets;
  for (std::size_t i = 0; i < list->sets.size(); ++i) {
    const LotterySet& set = list->sets[i];
    const std::string where =
        "--from " + request.fromName + ", line " + std::to_string(list->setLineNumbers[i]) + ": ";
    CoverSet hot;
    int keys = 0;
    for (int n : set.View()) {
      if (std::find(request.keys.begin(), request.keys.end(), n) != request.keys.end()) {
        ++keys;
        continue;
      }
      const auto at = std::lower_bound(request.hot.begin(), request.hot.end(), n);
      if (at == request.hot.end() || *at != n)
        return Failure{where + std::to_string(n) + " is neither a hot number nor a key"};
      hot.push_back(static_cast<int>(at - request.hot.begin()));
    }
    if (keys != static_cast<int>(request.keys.size()) ||
        static_cast<int>(hot.size()) != request.SetSize()) {
      return Failure{where + "a set of this list holds every key and " +
                     Plural(static_cast<uint64_t>(request.SetSize()), "hot number", "hot numbers")};
    }
    sets.push_back(std::move(hot));
  }
  return sets;
}

// The sets of the --from list kept, and the fewest added (or, within a
// budget, the best up to it) that keep every guarantee in order.
Found SearchFrom(const CoverRequest& request, std::vector<CoverSet> from,
                 const std::function<bool()>& stop) {
  const int hot = static_cast<int>(request.hot.size());
  const covering::PriorityProblem problem{hot, request.SetSize(), AskedPromises(request)};
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                         request.seed ? 1.1 * request.seconds + 0.5 : request.seconds));
  Found found;
  covering::PrioritySearchOptions order;
  order.seed = request.seed.value_or(std::random_device{}());
  order.halt = [&] {
    if (stop()) found.stopped = true;
    return found.stopped || Clock::now() >= end;
  };
  order.fixed = from.size();
  const std::size_t most = request.maxSets.value_or(kMaxCoverSets);
  covering::PriorityList list = covering::AddInOrder(problem, from, most, order);
  if (request.seed) order.moves = static_cast<uint64_t>(request.seconds * kOrderMovesPerSecond);
  order.shrink = !request.maxSets;
  if (!found.stopped) list = covering::KeepInOrder(problem, list.sets, order);
  found.sets = std::move(list.sets);
  found.holes = std::move(list.holes);
  found.kept = from.size();
  return found;
}

// What the exact check found of one guarantee; with a share asked, the
// share beside it.
std::string GuaranteeText(const covering::Promise& promise, uint64_t holes, std::size_t sets,
                          std::size_t hot, const std::string& share) {
  const std::string name = std::to_string(promise.t) + " if " + std::to_string(promise.m);
  const uint64_t ways = Binomial(static_cast<int>(hot), promise.m);
  const auto t = static_cast<uint64_t>(promise.t);
  const auto hotCount = static_cast<uint64_t>(hot);
  const std::string asked = share.empty() ? "" : "; the share asked: " + share + "%";
  if (holes == 0) {
    return "Guarantee " + name + " proven by the exact check: " +
           (ways == 1 ? "the one subset" : "each of the " + GroupedCount(ways) + " subsets") +
           " of " + std::to_string(promise.m) + " of the " +
           Plural(hotCount, "hot number", "hot numbers") + " holds " +
           Plural(t, "number", "numbers") + " of some set" + asked + ".\n";
  }
  const uint64_t kept = ways - holes;
  return "Guarantee " + name + " within " + Plural(sets, "set", "sets") +
         ", by the exact check: " + GroupedCount(kept) + " of the " +
         Plural(ways, "subset", "subsets") + " of " + std::to_string(promise.m) + " of the " +
         Plural(hotCount, "hot number", "hot numbers") + " (" + Percent(kept, ways) + ") " +
         (kept == 1 ? "holds " : "hold ") + Plural(t, "number", "numbers") + " of some set; " +
         GroupedCount(holes) + (holes == 1 ? " does" : " do") + " not" + asked + ".\n";
}

}  // namespace

std::vector<CoverSet> ScreensEveryDthList(int hot, int setSize, std::size_t sets) {
  std::vector<CoverSet> list;
  for (const auto& positions : EveryDthCombination(setSize, hot, sets)) {
    CoverSet set;
    for (int i = 0; i < setSize; ++i) set.push_back(positions[static_cast<std::size_t>(i)] - 1);
    list.push_back(std::move(set));
  }
  return list;
}

int MakeCoverList(const CoverRequest& request, const CoverSearchRun& search, std::ostream& out,
                  std::ostream& err) {
  const Clock::time_point start = Clock::now();
  // The folder stays ours from the search to the written list, so that the
  // screen program neither replaces the list meanwhile nor takes our
  // temporary file for a leftover.
  const Outcome<std::unique_ptr<FolderLock>> folder = HoldFolderOf(request.file);
  if (!folder) {
    return WorkFailed(err, "make", folder.Reason() + "; " + request.fileName + " is unchanged");
  }
  // A search stopped by a signal still writes the best list it found, proven
  // as any other, and the run then ends with 128 + the signal, as every
  // command stopped by one does. A signal while the list is written leaves
  // the old one.
  const SignalWatch watch;
  const CoverProblem problem{static_cast<int>(request.hot.size()), request.SetSize(), request.t,
                             request.m};
  const std::vector<covering::Promise> asked = AskedPromises(request);
  CoverSearchOptions options;
  // The search takes the seconds asked for; the exact check and the writing
  // of the list come within the tenth and the second more that the run may
  // take.
  options.seconds = request.seconds;
  options.maxSets = request.maxSets;
  options.allowedHoles = request.allowedHoles;
  options.seed = request.seed;
  Found found;
  {
    StatusLine progress(err, StatusLine::OnTerminal(err));
    options.progress = [&](const CoverProgress& standing) {
      ShowProgress(progress, standing);
      return !watch.Interrupted();
    };
    if (request.from) {
      Outcome<std::vector<CoverSet>> from = FromSets(request);
      if (!from)
        return WorkFailed(err, "make", from.Reason() + "; " + request.fileName + " is unchanged");
      if (request.maxSets && from->size() > *request.maxSets) {
        return WorkFailed(err, "make",
                          "--from " + request.fromName + " holds " +
                              Plural(from->size(), "set", "sets") + ", more than --max-sets " +
                              std::to_string(*request.maxSets) + "; " + request.fileName +
                              " is unchanged");
      }
      found = SearchFrom(request, std::move(*from), [&] { return watch.Interrupted(); });
    } else if (asked.size() == 1 && !request.maxSets) {
      const CoverResult result = search(problem, options);
      found.sets = result.sets;
      found.holes = {result.uncovered};
      found.greedySize = result.greedySize;
      found.greedyUncovered = result.greedyUncovered;
      found.stopped = result.stopped;
      found.provenShortest = result.provenShortest;
      found.cutShort = result.cutShort;
    } else {
      found = SearchInOrder(request, search, options, [&] {
        ShowProgress(progress, CoverProgress{0, 0, 0, "guarantees together"});
        return watch.Interrupted();
      });
    }
  }
  const int stoppedBy = watch.Signal();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<LotterySet> sets;
  for (const CoverSet& set : found.sets) sets.push_back(ToLotterySet(set, request));
  // The list is written only when the exact check finds what the search
  // claims of every guarantee: no hole at all, or exactly the holes it
  // counted within a budget; and, within a budget, that it is sure of as
  // much as the screens' list.
  const std::string first = std::to_string(request.t) + " if " + std::to_string(request.m);
  // (With a share asked, full enough: no more holes than it allows.)
  const uint64_t allowed = request.allowedHoles;
  const bool nothingFull = std::any_of(found.holes.begin(), found.holes.end(),
                                       [allowed](uint64_t h) { return h > allowed; });
  if (found.stopped && !request.maxSets && nothingFull) {
    Tell(err, "make",
         "stopped before any list keeping " + (asked.size() == 1 ? first : "every guarantee") +
             " was found; " + request.fileName + " is unchanged");
    return stoppedBy != 0 ? 128 + stoppedBy : kExitWorkFailed;
  }
  std::vector<uint64_t> checked;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const covering::Promise& p = asked[i];
    const uint64_t holes = FindGuaranteeHoles(sets, request.hot, p.t, p.m, 1).count;
    checked.push_back(holes);
    if (sets.empty() || holes != found.holes[i] || (!request.maxSets && holes > allowed)) {
      const uint64_t ways = Binomial(static_cast<int>(request.hot.size()), p.m);
      std::string failed = "the list found fails the check of " + std::to_string(p.t) + " if " +
                           std::to_string(p.m) + ": " + GroupedCount(holes) + " of the " +
                           Plural(ways, "subset", "subsets") + " of " + std::to_string(p.m) +
                           " hot numbers hold " +
                           Plural(static_cast<uint64_t>(p.t), "number", "numbers") + " of no set";
      if (!request.maxSets && found.holes[i] > allowed)
        failed += " (no list of at most " + GroupedCount(kMaxCoverSets) + " sets was found)";
      return WorkFailed(err, "make", failed + "; " + request.fileName + " is unchanged");
    }
  }
  for (const covering::Promise& p : found.screensKeep) {
    if (FindGuaranteeHoles(sets, request.hot, p.t, p.m, 0).count != 0) {
      return WorkFailed(err, "make",
                        "the list found is sure of less than the every-d-th list of as many "
                        "sets when " +
                            std::to_string(p.m) + " hot numbers are drawn; " + request.fileName +
                            " is unchanged");
    }
  }
  const bool inPart =
      std::any_of(checked.begin(), checked.end(), [](uint64_t h) { return h != 0; });
  if (const Completion written = WriteList(request, sets, inPart, watch, stoppedBy); !written) {
    WorkFailed(err, "make",
               request.fileName + " could not be written: " + written.Reason() +
                   "; the old list is unchanged");
    return watch.Interrupted() ? 128 + watch.Signal() : kExitWorkFailed;
  }
  std::string text = "zelpo make: " + Plural(sets.size(), "set", "sets") + " of " +
                     Plural(sets.front().size, "number", "numbers") + " written to " +
                     EscapedText(request.fileName);
  if (found.kept) {
    text += ": the " + Plural(*found.kept, "set", "sets") + " of " + EscapedText(request.fromName) +
            " and " + GroupedCount(sets.size() - *found.kept) + " added.\n";
  } else if (found.greedySize == 0) {
    text += " (plain greedy: stopped before its first set).\n";
  } else {
    text += " (plain greedy: " + Plural(found.greedySize, "set", "sets");
    if (found.greedyUncovered > 0)
      text += " with " + Plural(found.greedyUncovered, "hole", "holes");
    text += ").\n";
  }
  for (std::size_t i = 0; i < asked.size(); ++i)
    text += GuaranteeText(asked[i], checked[i], sets.size(), request.hot.size(), request.share);
  if (found.provenShortest) {
    text += "No list of fewer sets keeps " + first +
            (request.allowedHoles != 0 ? " on " + request.share + "% of the subsets" : "") +
            " (a bound from counting the subsets each set can hold), so the search stopped "
            "there.\n";
  }
  if (found.screensCompared) {
    text +=
        "Whatever the count of hot numbers drawn, the list is sure of as many as the "
        "every-d-th list of " +
        Plural(sets.size(), "set", "sets") + " the screens make of them, or more.\n";
  } else if (request.maxSets && !found.stopped && !found.kept &&
             *request.maxSets < Binomial(static_cast<int>(request.hot.size()), request.SetSize())) {
    text +=
        "The every-d-th list of as many sets was not compared: its guarantees take more "
        "than the search's memory.\n";
  }
  text += "Time: " + Seconds(seconds) + " s" + (found.stopped ? ", stopped by the user" : "");
  if (found.cutShort) {
    text +=
        "; the time ran out before the seeded search was done, so another run of the same seed "
        "may give another list";
  }
  text += ".\n";
  out << WrapAtWords(text);
  return stoppedBy != 0 ? 128 + stoppedBy : 0;
}

Subcommand AddMakeCommand(CLI::App& zelpo) {
  auto options = std::make_shared<MakeOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "make", "make a short list that keeps a guarantee: zelpo make --cover T:M --hot NUMBERS");
  command
      ->add_option("--cover", options->covers,
                   "the guarantee T:M: whenever M of the drawn numbers are hot, some set holds T "
                   "of them; given more than once, the list keeps every one (with --max-sets, "
                   "the first as far as the sets allow, then the next, and so on)")
      ->required()
      ->allow_extra_args(false)
      ->type_name("T:M");
  command
      ->add_option("--hot", options->hot,
                   "the hot numbers, as 1-20 or 3,7,12,... (within the pool)")
      ->required()
      ->type_name("NUMBERS");
  command
      ->add_option("--keys", options->keys,
                   "key numbers, in every set: as 5,17 (keys and blanks 4 at most)")
      ->type_name("NUMBERS");
  command
      ->add_option("--blanks", options->blanks,
                   "key positions left blank, as on the KEY menu (0 to 4, default 0)")
      ->type_name("N")
      ->check(WholeNumberFrom(0, 4));
  command
      ->add_option("--seconds", options->seconds,
                   "how long to search, above 0 and at most 86400 (default 10); the check and "
                   "the writing come within a tenth more and a second")
      ->type_name("S")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            char* end = nullptr;
            const double seconds = std::strtod(text.c_str(), &end);
            const bool whole = !text.empty() && end == text.c_str() + text.size();
            return whole && std::isfinite(seconds) && seconds > 0 && seconds <= 86400
                       ? std::string()
                       : Quoted(text) + " is not a time above 0 and at most 86400";
          },
          ""));
  command
      ->add_option("--max-sets", options->maxSets,
                   "at most N sets, from 1 to " + GroupedCount(kMaxCoverSets) +
                       ": the best share of the guarantee when it needs more")
      ->type_name("N")
      ->check(WholeNumberFrom(1, kMaxCoverSets));
  command
      ->add_option(
          "--seed", options->seed,
          "a reproducible search (0 to 18446744073709551615): the same seed on the same machine "
          "gives the same list; the search then counts its work, about --seconds of it, instead "
          "of the time, and says so when the time cut it short")
      ->type_name("X")
      ->check(WholeNumberFrom(0, UINT64_MAX));
  AddListSourceOptions(*command, options->source);
  command->get_option("--list")->description("the list file to write instead of DRW-SIX.DAT");
  command
      ->add_option("--from", options->from,
                   "a list to add to: its sets are kept, and the fewest sets added that keep "
                   "every guarantee (with --max-sets, the best up to that many)")
      ->type_name("FILE");
  command
      ->add_option("--share", options->share,
                   "the share P of the draws to win on, in percent, above 0 and at most 100: the "
                   "fewest sets that keep T if M on at least P% of the draws with M hot numbers "
                   "(one --cover, without --from or --max-sets)")
      ->type_name("P");
  return {command, [options](std::ostream& out, std::ostream& err) {
            const Outcome<Lottery> lottery = LoadLottery(options->source);
            if (!lottery) return WorkFailed(err, "make", lottery.Reason());
            const Outcome<CoverRequest> request = ReadRequest(*options, *lottery);
            if (!request) return WrongCommandLine(err, "make", request.Reason());
            if (const Completion free = MayWriteOver("--list", request->fileName, request->file,
                                                     options->source.folder, {}, "");
                !free) {
              return WorkFailed(err, "make", free.Reason());
            }
            return MakeCoverList(*request, SearchCover, out, err);
          }};
}
