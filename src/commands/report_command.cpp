#include "commands/report_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <utility>

#include "commands/command_line.h"
#include "commands/guarantee_text.h"
#include "commands/make_command.h"
#include "commands/report_html.h"
#include "commands/report_text.h"
#include "commands/status_line.h"
#include "commands/subcommand_rules.h"
#include "signals/signal_watch.h"
#include "text/shown_text.h"
#include "wheel/binomial.h"

namespace {

// What the run is doing, on one line of err rewritten in place: the sets
// read, then the share done and the time left of each count; nothing when
// the whole run ends within `after` seconds of its start.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, double after, bool shown) : line_(err, shown), after_(after) {}

  void Reading(std::size_t sets) {
    if (!Due()) return;
    line_.Show("zelpo report: reading the list, " + Plural(sets, "set", "sets"));
  }

  // A new count is shown at once, so that each begins with its 0%.
  void Counting(const std::string& doing, double share) {
    const double elapsed = Elapsed();
    if (elapsed < after_) return;
    if (doing != doing_) {
      doing_ = doing;
      countStart_ = elapsed;
      line_.Due();
    } else if (!line_.Due()) {
      return;
    }
    std::string text =
        "zelpo report: " + doing + ", " + std::to_string(static_cast<int>(share * 100)) + "% done";
    if (share > 0.01) {
      const long left = std::lround((elapsed - countStart_) * (1 - share) / share);
      text += ", about " + (left >= 60 ? std::to_string(left / 60) + " min " : std::string()) +
              std::to_string(left % 60) + " s left";
    }
    line_.Show(text);
  }

 private:
  using Clock = std::chrono::steady_clock;
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  bool Due() { return Elapsed() >= after_ && line_.Due(); }

 public:
  // Wipes the line before the report is printed.
  void Done() { line_.Clear(); }

 private:
  StatusLine line_;
  const double after_;
  const Clock::time_point start_ = Clock::now();
  std::string doing_;
  double countStart_ = 0;
};

// The tiers of the list's tickets in the chosen game; none when the count
// was stopped.
std::optional<GameReport> CountGame(const ListReport& report, ChosenGame chosen,
                                    const KeepCounting& keepCounting) {
  GameReport game;
  game.chosen = std::move(chosen);
  game.tiers = game.chosen.Tiers();
  const std::vector<Ticket> tickets = TicketsOf(report.list.sets, game.chosen);
  game.tickets = tickets.size();
  std::optional<TierOdds> odds = CountTierOdds(tickets, game.chosen.game, game.tiers, keepCounting);
  if (!odds) return std::nullopt;
  game.odds = std::move(*odds);
  // A random ticket is paid a tier in as many of the tickets as a fixed
  // draw pays it.
  const Game& g = game.chosen.game;
  const auto all = static_cast<uint64_t>(GameTickets(g));
  const TierAward award = AwardOfTiers(g, game.tiers);
  std::vector<uint64_t> paid(game.tiers.size(), 0);
  uint64_t anyPaid = 0;
  for (std::size_t m = 0; m < award.size(); ++m) {
    for (std::size_t x = 0; x < award[m].size(); ++x) {
      if (award[m][x] < 0) continue;
      const auto matching =
          static_cast<uint64_t>(TicketsMatching(g, {static_cast<int>(m), static_cast<int>(x)}));
      paid[static_cast<std::size_t>(award[m][x])] += matching;
      anyPaid += matching;
    }
  }
  for (uint64_t winning : paid)
    game.randomChance.push_back(ChanceOfAnyTicket(game.tickets, all, winning));
  game.randomAny = ChanceOfAnyTicket(game.tickets, all, anyPaid);
  return game;
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err,
              std::optional<double> progressAfter) {
  std::optional<GuaranteeAsked> holes;
  if (options.holes) {
    holes = ReadGuarantee(*options.holes);
    if (!holes) {
      return WrongCommandLine(
          err, "report",
          "--holes " + Quoted(*options.holes) + ": give T:M, two whole numbers from 1, as in 3:6");
    }
  }
  ListSource source = options.source;
  std::optional<ChosenGame> chosen;
  if (const int failed = ChooseGame(options.game, source, "report", err, chosen)) return failed;
  const SignalWatch watch;
  ProgressLine progress(err, progressAfter.value_or(1.0),
                        progressAfter || StatusLine::OnTerminal(err));
  Outcome<CurrentList> loaded =
      LoadCurrentList(source, [&](std::size_t sets) { progress.Reading(sets); });
  if (watch.Interrupted()) return 128 + watch.Signal();
  if (!loaded) return WorkFailed(err, "report", loaded.Reason());
  if (options.html) {
    const Completion free =
        MayWriteOver("--html", *options.html, *options.html, options.source.folder, {loaded->file},
                     "a file the report reads");
    if (!free) return WorkFailed(err, "report", free.Reason());
  }
  ListReport report;
  report.list = std::move(*loaded);
  // Shown on the terminal and on the page alike, escaped as every message
  // shows a name.
  report.listName = EscapedText(options.source.listFile ? *options.source.listFile
                                                        : report.list.file.filename().string());
  const Lottery lottery = report.list.lottery;
  const std::string asked = holes ? std::to_string(holes->t) + ":" + std::to_string(holes->m) : "";
  if (holes && holes->m > lottery.draw) {
    return WrongCommandLine(
        err, "report",
        "--holes " + asked + ": M is above the draw size of " + std::to_string(lottery.draw));
  }
  if (holes && holes->t > holes->m)
    return WrongCommandLine(err, "report", "--holes " + asked + ": T is above M");

  if (!CountFitsInMemory(report.list.sets, std::max(lottery.draw, holes ? holes->t : 0))) {
    return WorkFailed(err, "report",
                      report.listName + " holds too many different sets (" +
                          GroupedCount(report.list.sets.size()) +
                          ") for an exact count within 256 MB");
  }
  if (chosen) {
    const std::vector<Ticket> tickets = TicketsOf(report.list.sets, *chosen);
    if (TierCountWork(tickets, chosen->game) > kMostTierWork) {
      return WorkFailed(err, "report",
                        report.listName + " holds too many numbers and tickets (" +
                            GroupedCount(tickets.size()) +
                            ") for an exact count of every tier in time");
    }
  }
  std::optional<ListOdds> odds =
      CountListOdds(report.list.sets, lottery.pool, lottery.draw, [&](double share) {
        progress.Counting("counting every draw", share);
        return !watch.Interrupted();
      });
  if (!odds || watch.Interrupted()) return 128 + watch.Signal();
  report.odds = std::move(*odds);
  report.expected = ExpectedMatches(report.list.sets, lottery.pool, lottery.draw);
  report.randomAtLeast = RandomTicketsAtLeast(report.list.sets.size(), lottery.pool, lottery.draw);
  if (holes) {
    const std::optional<GuaranteeHoles> found =
        FindGuaranteeHoles(report.list.sets, report.odds.numbers, holes->t, holes->m,
                           options.maxHoles, [&](double share) {
                             progress.Counting("looking for holes", share);
                             return !watch.Interrupted();
                           });
    if (!found || watch.Interrupted()) return 128 + watch.Signal();
    report.holes = HolesOfGuarantee{holes->t, holes->m, std::move(*found)};
  }
  // What a made list says it keeps, checked over its hot numbers.
  std::vector<int> hot = report.list.hotNumbers;
  std::sort(hot.begin(), hot.end());
  hot.erase(std::unique(hot.begin(), hot.end()), hot.end());
  for (const KeptGuarantee& made : report.list.madeFor) {
    if (made.t < 1 || made.t > made.m || made.m > static_cast<int>(hot.size())) continue;
    const std::optional<GuaranteeHoles> found =
        FindGuaranteeHoles(report.list.sets, hot, made.t, made.m, 0, [&](double share) {
          progress.Counting("checking the list's own guarantee", share);
          return !watch.Interrupted();
        });
    if (!found || watch.Interrupted()) return 128 + watch.Signal();
    HolesOfGuarantee checked{made.t, made.m, *found};
    if (!made.share.empty()) {
      const std::optional<uint64_t> allowed =
          HolesAllowedBy(made.share, Binomial(static_cast<int>(hot.size()), made.m));
      if (!allowed) continue;  // a share no make wrote: nothing to check it by
      checked.share = made.share;
      checked.allowed = *allowed;
    }
    report.madeFor.push_back(std::move(checked));
  }
  if (chosen) {
    std::optional<GameReport> game = CountGame(report, std::move(*chosen), [&](double share) {
      progress.Counting("counting every draw of the game", share);
      return !watch.Interrupted();
    });
    if (!game || watch.Interrupted()) return 128 + watch.Signal();
    report.game = std::move(*game);
  }
  progress.Done();
  if (options.html) {
    const Completion written =
        WriteHtmlFile(*options.html, [&](HtmlWriter& html) { WriteReportPage(report, html); });
    if (!written) return WorkFailed(err, "report", written.Reason());
  }
  if (options.json) {
    WriteReportJson(report, out);
  } else if (!options.html) {
    out << ReportText(report);
  }
  return 0;
}

Subcommand AddReportCommand(CLI::App& zelpo) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "report",
      "The exact worth of the current list: the chance of each win in one draw, counted over "
      "every possible draw and set beside as many random tickets, and what the list guarantees "
      "when some of your numbers are drawn. It reads zlp.dat and DRW-SIX.DAT of the current "
      "folder.");
  command->footer(
      "A run that takes over a second shows its progress on standard error when that is a "
      "terminal; Ctrl-C stops it.");
  AddListSourceOptions(*command, options->source);
  AddGameOptions(*command, options->game);
  command->add_flag(
      "--json", options->json,
      "print one JSON object instead: pool, draw, sets, numbers, draws, best, by_hits, "
      "guarantee, expected, random_at_least (and holes, and game with a game)");
  command
      ->add_option(
          "--holes", options->holes,
          "also check the guarantee \"T if M\" (as in 3:6): count the picks of M of the list's "
          "numbers that hold T numbers of no set, and list the first of them; T at most M, M at "
          "most the draw size")
      ->type_name("T:M")
      ->check(CLI::Validator(
          [](std::string& text) {
            return ReadGuarantee(text) ? std::string()
                                       : "give T:M, two whole numbers from 1, as in 3:6";
          },
          ""));
  command->add_option("--max-holes", options->maxHoles, "list at most K holes (default 20)")
      ->type_name("K")
      ->check(WholeNumberFrom(0, 999'999'999));
  AddHtmlOption(*command, options->html,
                "the report with charts of the chances, of the sets that hold each number and "
                "of the guarantee");
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunReport(*options, out, err);
          }};
}
