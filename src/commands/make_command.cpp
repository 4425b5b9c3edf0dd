#include "commands/make_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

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
  std::string cover;
  std::string hot;
  std::optional<std::string> keys;
  int blanks = 0;
  double seconds = 10;
  std::optional<long long> maxSets;
  std::optional<uint64_t> seed;
};

// The request from the options in this lottery, or the one line that says
// what is wrong with them.
Outcome<CoverRequest> ReadRequest(const MakeOptions& options, const Lottery& lottery) {
  CoverRequest request;
  request.pool = lottery.pool;
  request.draw = lottery.draw;
  const std::optional<GuaranteeAsked> asked = ReadGuarantee(options.cover);
  if (!asked) {
    return Failure{"--cover " + Excerpt(options.cover) +
                   ": give T:M, two whole numbers, as in 3:3"};
  }
  request.t = asked->t;
  request.m = asked->m;
  const NumberListRules numbers = NumberListRules::Within(request.pool).WithRanges().PartedBy(" ,");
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
  const std::string cover = std::to_string(request.t) + ":" + std::to_string(request.m);
  if (request.t < 1 || request.t > request.m)
    return Failure{"--cover " + cover + ": T must be from 1 to M"};
  if (request.m > setSize) {
    return Failure{"--cover " + cover + ": M is above the " + std::to_string(setSize) +
                   " hot numbers of a set"};
  }
  request.seconds = options.seconds;
  if (options.maxSets) request.maxSets = static_cast<std::size_t>(*options.maxSets);
  request.seed = options.seed;
  const CoverProblem problem{static_cast<int>(request.hot.size()), setSize, request.t, request.m};
  if (std::string problemError = CoverProblemError(problem); !problemError.empty())
    return Failure{problemError};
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

// Writes the list in place of the old one, its header naming the guarantee
// and whether the budget kept it only in part; a signal meanwhile leaves the
// old list and no temporary file behind.
Completion WriteList(const CoverRequest& request, const std::vector<LotterySet>& sets,
                     bool inPart) {
  const SignalWatch watch;
  ListWriter list(request.file);
  const int slots = static_cast<int>(request.keys.size()) + request.blanks;
  std::vector<int16_t> hot(request.hot.begin(), request.hot.end());
  std::vector<int16_t> keySlots(request.keys.begin(), request.keys.end());
  keySlots.resize(static_cast<std::size_t>(slots), 0);
  const KeptGuarantee kept[] = {{request.t, request.m}};
  WriteListHeader(list, GuaranteeListHeader(sets.size(), kept, inPart,
                                            static_cast<int>(request.keys.size()), hot, keySlots));
  char line[kMaxSetLine];
  std::array<int16_t, kMaxDraw> values{};
  for (const LotterySet& set : sets) {
    for (std::size_t i = 0; i < set.size; ++i) values[i] = set.numbers[i];
    list.WriteQuoted(
        std::string_view(line, FormatSetLine(std::span(values).first(set.size), line)));
  }
  if (watch.Interrupted()) return Failure{"stopped by a signal"};
  if (list.Ok() && list.Commit()) return Success();
  return Failure{list.Error()};
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

}  // namespace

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
  const CoverProblem problem{static_cast<int>(request.hot.size()), request.SetSize(), request.t,
                             request.m};
  CoverSearchOptions options;
  // The search takes the seconds asked for; the exact check and the writing
  // of the list come within the tenth and the second more that the run may
  // take.
  options.seconds = request.seconds;
  options.maxSets = request.maxSets;
  options.seed = request.seed;
  CoverResult result;
  {
    SignalWatch watch;
    StatusLine progress(err, StatusLine::OnTerminal(err));
    options.progress = [&](const CoverProgress& standing) {
      ShowProgress(progress, standing);
      return !watch.Interrupted();
    };
    result = search(problem, options);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<LotterySet> sets;
  for (const CoverSet& set : result.sets) sets.push_back(ToLotterySet(set, request));
  // The list is written only when the exact check finds what the search
  // claims: no hole at all, or exactly the holes it counted within a budget.
  const GuaranteeHoles holes = FindGuaranteeHoles(sets, request.hot, request.t, request.m, 1);
  const uint64_t ways = Binomial(static_cast<int>(request.hot.size()), request.m);
  const std::string promise = std::to_string(request.t) + " if " + std::to_string(request.m);
  if (result.stopped && !request.maxSets && result.uncovered != 0) {
    err << "zelpo make: stopped before any list keeping " << promise << " was found; "
        << request.fileName << " is unchanged\n";
    return 1;
  }
  if (sets.empty() || holes.count != result.uncovered || (!request.maxSets && holes.count != 0)) {
    std::string failed =
        "the list found fails the check of " + promise + ": " + GroupedCount(holes.count) +
        " of the " + Plural(ways, "subset", "subsets") + " of " + std::to_string(request.m) +
        " hot numbers hold " + Plural(static_cast<uint64_t>(request.t), "number", "numbers") +
        " of no set";
    if (!request.maxSets && result.uncovered != 0)
      failed += " (no list of at most " + GroupedCount(kMaxCoverSets) + " sets was found)";
    return WorkFailed(err, "make", failed + "; " + request.fileName + " is unchanged");
  }
  if (const Completion written = WriteList(request, sets, holes.count != 0); !written) {
    return WorkFailed(err, "make",
                      request.fileName + " could not be written: " + written.Reason() +
                          "; the old list is unchanged");
  }
  const auto hotCount = static_cast<uint64_t>(request.hot.size());
  const auto t = static_cast<uint64_t>(request.t);
  std::string text = "zelpo make: " + Plural(sets.size(), "set", "sets") + " of " +
                     Plural(sets.front().size, "number", "numbers") + " written to " +
                     request.fileName + " (plain greedy: ";
  if (result.greedySize == 0) {
    text += "stopped before its first set";
  } else {
    text += Plural(result.greedySize, "set", "sets");
    if (result.greedyUncovered > 0)
      text += " with " + Plural(result.greedyUncovered, "hole", "holes");
  }
  text += ").\n";
  if (holes.count == 0) {
    text += "Guarantee " + promise + " proven by the exact check: " +
            (ways == 1 ? "the one subset" : "each of the " + GroupedCount(ways) + " subsets") +
            " of " + std::to_string(request.m) + " of the " +
            Plural(hotCount, "hot number", "hot numbers") + " holds " +
            Plural(t, "number", "numbers") + " of some set.\n";
    if (result.provenShortest) {
      text += "No list of fewer sets keeps " + promise +
              " (a bound from counting the subsets each set can hold), so the search stopped "
              "there.\n";
    }
  } else {
    const uint64_t kept = ways - holes.count;
    text += "Guarantee " + promise + " within " + Plural(sets.size(), "set", "sets") +
            ", by the exact check: " + GroupedCount(kept) + " of the " +
            Plural(ways, "subset", "subsets") + " of " + std::to_string(request.m) + " of the " +
            Plural(hotCount, "hot number", "hot numbers") + " (" + Percent(kept, ways) + ") " +
            (kept == 1 ? "holds " : "hold ") + Plural(t, "number", "numbers") + " of some set; " +
            GroupedCount(holes.count) + (holes.count == 1 ? " does" : " do") + " not.\n";
  }
  text += "Time: " + Seconds(seconds) + " s" + (result.stopped ? ", stopped by the user" : "");
  if (result.cutShort) {
    text +=
        "; the time ran out before the seeded search was done, so another run of the same seed "
        "may give another list";
  }
  text += ".\n";
  out << WrapAtWords(text);
  return 0;
}

Subcommand AddMakeCommand(CLI::App& zelpo) {
  auto options = std::make_shared<MakeOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "make", "make a short list that keeps a guarantee: zelpo make --cover T:M --hot NUMBERS");
  command
      ->add_option(
          "--cover", options->cover,
          "the guarantee T:M: whenever M of the drawn numbers are hot, some set holds T of them")
      ->required()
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
  return {command, [options](std::ostream& out, std::ostream& err) {
            const Outcome<Lottery> lottery = LoadLottery(options->source);
            if (!lottery) return WorkFailed(err, "make", lottery.Reason());
            const Outcome<CoverRequest> request = ReadRequest(*options, *lottery);
            if (!request) return WrongCommandLine(err, "make", request.Reason());
            return MakeCoverList(*request, SearchCover, out, err);
          }};
}
