#include "commands/make_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

#include "commands/command_line.h"
#include "commands/guarantee_text.h"
#include "commands/interrupt_watch.h"
#include "commands/list_source.h"
#include "commands/report_text.h"
#include "commands/status_line.h"
#include "files/list_file.h"
#include "wheel/binomial.h"
#include "wheel/guarantee_holes.h"
#include "wheel/list_lines.h"

namespace {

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

// "1-20", "3,7,12" or both mixed ("1-10,15,20-22"): the numbers, in the
// order given, or the reason they cannot be taken.
std::string ReadNumbers(const std::string& text, int pool, std::vector<int>& numbers) {
  std::set<int> seen;
  std::stringstream items(text);
  std::string item;
  auto whole = [](std::string part, int& value) {
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (part.empty() || part.size() > 3 ||
        part.find_first_not_of("0123456789") != std::string::npos)
      return false;
    value = std::stoi(part);
    return true;
  };
  while (std::getline(items, item, ',')) {
    const std::size_t dash = item.find('-');
    int from = 0, to = 0;
    if (dash == std::string::npos
            ? !whole(item, from)
            : !whole(item.substr(0, dash), from) || !whole(item.substr(dash + 1), to)) {
      return "\"" + item + "\" is neither a number nor a range like 1-20";
    }
    if (dash == std::string::npos) to = from;
    if (from > to) return "the range " + item + " runs backwards";
    for (int n = from; n <= to; ++n) {
      if (n < 1 || n > pool) return std::to_string(n) + " is outside 1.." + std::to_string(pool);
      if (!seen.insert(n).second) return std::to_string(n) + " is named twice";
      numbers.push_back(n);
    }
  }
  if (numbers.empty()) return "no numbers are named";
  return {};
}

// The request from the options, or the one line that says what is wrong.
std::string ReadRequest(const MakeOptions& options, CoverRequest& request) {
  const Outcome<Lottery> lottery = LoadLottery(options.source);
  if (!lottery) return lottery.Reason();
  request.pool = lottery->pool;
  request.draw = lottery->draw;
  const std::optional<GuaranteeAsked> asked = ReadGuarantee(options.cover);
  if (!asked) return "--cover " + options.cover + ": give T:M, two whole numbers, as in 3:3";
  request.t = asked->t;
  request.m = asked->m;
  if (std::string problem = ReadNumbers(options.hot, request.pool, request.hot); !problem.empty()) {
    return "--hot " + options.hot + ": " + problem;
  }
  std::sort(request.hot.begin(), request.hot.end());
  if (options.keys) {
    if (std::string problem = ReadNumbers(*options.keys, request.pool, request.keys);
        !problem.empty()) {
      return "--keys " + *options.keys + ": " + problem;
    }
    for (int key : request.keys) {
      if (std::binary_search(request.hot.begin(), request.hot.end(), key)) {
        return "--keys: " + std::to_string(key) +
               " is a hot number too; a key is in every set already";
      }
    }
  }
  if (options.blanks < 0) return "--blanks " + std::to_string(options.blanks) + ": give 0 to 4";
  request.blanks = options.blanks;
  const int slots = static_cast<int>(request.keys.size()) + request.blanks;
  if (slots > 4)
    return "there are 4 key positions at most: " + std::to_string(slots) + " keys and blanks given";
  const int setSize = request.SetSize();
  if (setSize < 1)
    return "no place is left for hot numbers in a set of " + std::to_string(request.draw);
  if (static_cast<int>(request.hot.size()) < setSize) {
    return "a set holds " + std::to_string(setSize) + " hot numbers, but only " +
           std::to_string(request.hot.size()) + " are given";
  }
  const std::string cover = std::to_string(request.t) + ":" + std::to_string(request.m);
  if (request.t < 1 || request.t > request.m) return "--cover " + cover + ": T must be from 1 to M";
  if (request.m > setSize) {
    return "--cover " + cover + ": M is above the " + std::to_string(setSize) +
           " hot numbers of a set";
  }
  if (!std::isfinite(options.seconds) || options.seconds <= 0 || options.seconds > 86400) {
    return "--seconds: give a time above 0 and at most 86400";
  }
  request.seconds = options.seconds;
  if (options.maxSets) {
    if (*options.maxSets < 1 || static_cast<uint64_t>(*options.maxSets) > kMaxCoverSets) {
      return "--max-sets " + std::to_string(*options.maxSets) + ": give 1 to " +
             std::to_string(kMaxCoverSets);
    }
    request.maxSets = static_cast<std::size_t>(*options.maxSets);
  }
  request.seed = options.seed;
  const CoverProblem problem{static_cast<int>(request.hot.size()), setSize, request.t, request.m};
  if (std::string problemError = CoverProblemError(problem); !problemError.empty())
    return problemError;
  request.fileName = options.source.listFile.value_or(kListFileName);
  request.file = options.source.listFile ? std::filesystem::path(*options.source.listFile)
                                         : options.source.folder / kListFileName;
  return {};
}

// The best size and time left on one line of err, rewritten in place.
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

bool WriteList(const CoverRequest& request, const std::vector<LotterySet>& sets,
               std::string& error) {
  ListWriter list(request.file);
  const int slots = static_cast<int>(request.keys.size()) + request.blanks;
  const int setSize = request.SetSize();
  std::vector<int16_t> hot(request.hot.begin(), request.hot.end());
  std::vector<int16_t> keySlots(request.keys.begin(), request.keys.end());
  keySlots.resize(static_cast<std::size_t>(slots), 0);
  list.WriteQuoted(ListHeaderLine1(static_cast<double>(sets.size()),
                                   Binomial(static_cast<int>(request.hot.size()), setSize),
                                   request.draw, static_cast<int>(request.keys.size())));
  list.WriteQuoted(ListHeaderLine2(hot));
  if (keySlots.empty()) {
    list.WriteEmpty();
  } else {
    list.WriteQuoted(ListHeaderLine3(keySlots));
  }
  char line[kMaxSetLine];
  std::array<int16_t, kMaxDraw> values{};
  for (const LotterySet& set : sets) {
    for (std::size_t i = 0; i < set.size; ++i) values[i] = set.numbers[i];
    list.WriteQuoted(
        std::string_view(line, FormatSetLine(std::span(values).first(set.size), line)));
  }
  if (list.Ok() && list.Commit()) return true;
  error = list.Error();
  return false;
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
    InterruptWatch watch;
    StatusLine progress(err);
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
    err << "zelpo make: the list found fails the check of " << promise << ": "
        << GroupedCount(holes.count) << " of the " << GroupedCount(ways) << " subsets of "
        << request.m << " hot numbers hold " << request.t << " numbers of no set";
    if (!request.maxSets && result.uncovered != 0)
      err << " (no list of at most " << GroupedCount(kMaxCoverSets) << " sets was found)";
    err << "; " << request.fileName << " is unchanged\n";
    return 1;
  }
  std::string error;
  if (!WriteList(request, sets, error)) {
    err << "zelpo make: " << request.fileName << " could not be written: " << error
        << "; the old list is unchanged\n";
    return 1;
  }
  out << "zelpo make: " << GroupedCount(sets.size()) << " sets of "
      << static_cast<int>(sets.front().size) << " numbers written to " << request.fileName
      << " (plain greedy: ";
  if (result.greedySize == 0) {
    out << "stopped before its first set";
  } else {
    out << GroupedCount(result.greedySize) << " sets";
    if (result.greedyUncovered > 0)
      out << " with " << GroupedCount(result.greedyUncovered) << " holes";
  }
  out << ").\n";
  if (holes.count == 0) {
    out << "Guarantee " << promise << " proven by the exact check: each of the "
        << GroupedCount(ways) << " subsets of " << request.m << " of the " << request.hot.size()
        << " hot numbers holds " << request.t << " numbers of some set.\n";
  } else {
    out << "Guarantee " << promise << " within " << GroupedCount(sets.size())
        << " sets, by the exact check: " << GroupedCount(ways - holes.count) << " of the "
        << GroupedCount(ways) << " subsets of " << request.m << " of the " << request.hot.size()
        << " hot numbers (" << Percent(ways - holes.count, ways) << ") hold " << request.t
        << " numbers of some set; " << GroupedCount(holes.count) << " do not.\n";
  }
  out << "Time: " << Seconds(seconds) << " s" << (result.stopped ? ", stopped by the user" : "");
  if (result.cutShort)
    out << "; the time ran out before the seeded search was done, so another run of the same "
           "seed may give another list";
  out << ".\n";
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
  command->add_option("--keys", options->keys, "key numbers, in every set: as 5,17")
      ->type_name("NUMBERS");
  command->add_option("--blanks", options->blanks,
                      "key positions left blank, as on the KEY menu (default 0)");
  command->add_option("--seconds", options->seconds,
                      "how long to search (default 10); the check and the writing come within a "
                      "tenth more and a second");
  command
      ->add_option("--max-sets", options->maxSets,
                   "at most N sets: the best share of the guarantee when it needs more")
      ->type_name("N");
  command
      ->add_option(
          "--seed", options->seed,
          "a reproducible search: the same seed on the same machine gives the same list; the "
          "search then counts its work, about --seconds of it, instead of the time, and says so "
          "when the time cut it short")
      ->type_name("X");
  AddListSourceOptions(*command, options->source);
  command->get_option("--list")->description("the list file to write instead of DRW-SIX.DAT");
  return {command, [options](std::ostream& out, std::ostream& err) {
            CoverRequest request;
            if (const std::string problem = ReadRequest(*options, request); !problem.empty()) {
              err << "zelpo make: " << problem << "\n";
              return 2;
            }
            return MakeCoverList(request, SearchCover, out, err);
          }};
}
