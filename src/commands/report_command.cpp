#include "commands/report_command.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <utility>

#include "commands/command_line.h"
#include "commands/guarantee_text.h"
#include "commands/interrupt_watch.h"
#include "commands/report_text.h"
#include "commands/status_line.h"

namespace {

// The share done and the time left on one line of err, rewritten in place;
// nothing for a count that ends within progressAfter seconds.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, double progressAfter, std::string doing)
      : line_(err), after_(progressAfter), doing_(std::move(doing)) {}

  void Show(double share) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    if (elapsed < after_ || !line_.Due()) return;
    std::string text =
        "zelpo report: " + doing_ + ", " + std::to_string(static_cast<int>(share * 100)) + "% done";
    if (share > 0.01) {
      const long left = std::lround(elapsed * (1 - share) / share);
      text += ", about " + (left >= 60 ? std::to_string(left / 60) + " min " : std::string()) +
              std::to_string(left % 60) + " s left";
    }
    line_.Show(text);
  }

 private:
  using Clock = std::chrono::steady_clock;
  StatusLine line_;
  const double after_;
  const std::string doing_;
  const Clock::time_point start_ = Clock::now();
};

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err,
              double progressAfter) {
  std::optional<GuaranteeAsked> holes;
  if (options.holes) {
    holes = ReadGuarantee(*options.holes);
    if (!holes) {
      err << "zelpo report: --holes " << *options.holes
          << ": give T:M, two whole numbers from 1, as in 3:6\n";
      return 2;
    }
  }
  const InterruptWatch watch;
  Outcome<CurrentList> loaded = LoadCurrentList(options.source);
  if (!loaded) {
    err << "zelpo report: " << loaded.Reason() << '\n';
    return 1;
  }
  ListReport report;
  report.list = std::move(*loaded);
  report.listName =
      options.source.listFile ? *options.source.listFile : report.list.file.filename().string();
  const Lottery lottery = report.list.lottery;
  if (holes && holes->m > lottery.draw) {
    err << "zelpo report: --holes " << holes->t << ':' << holes->m
        << ": M is above the draw size of " << lottery.draw << '\n';
    return 1;
  }
  if (holes && holes->t > holes->m) {
    err << "zelpo report: --holes " << holes->t << ':' << holes->m << ": T is above M\n";
    return 1;
  }

  if (!CountFitsInMemory(report.list.sets, std::max(lottery.draw, holes ? holes->t : 0))) {
    err << "zelpo report: " << report.listName << " holds too many different sets ("
        << report.list.sets.size() << ") for an exact count within 256 MB\n";
    return 1;
  }
  std::optional<ListOdds> odds;
  {
    ProgressLine progress(err, progressAfter, "counting every draw");
    odds = CountListOdds(report.list.sets, lottery.pool, lottery.draw, [&](double share) {
      progress.Show(share);
      return !watch.Interrupted();
    });
  }
  if (!odds || watch.Interrupted()) return 128 + watch.Signal();
  report.odds = std::move(*odds);
  report.expected = ExpectedMatches(report.list.sets, lottery.pool, lottery.draw);
  report.randomAtLeast = RandomTicketsAtLeast(report.list.sets.size(), lottery.pool, lottery.draw);
  if (holes) {
    std::optional<GuaranteeHoles> found;
    {
      ProgressLine progress(err, progressAfter, "looking for holes");
      found = FindGuaranteeHoles(report.list.sets, report.odds.numbers, holes->t, holes->m,
                                 options.maxHoles, [&](double share) {
                                   progress.Show(share);
                                   return !watch.Interrupted();
                                 });
    }
    if (!found || watch.Interrupted()) return 128 + watch.Signal();
    report.holes = HolesOfGuarantee{holes->t, holes->m, std::move(*found)};
  }
  if (options.json) {
    WriteReportJson(report, out);
  } else {
    out << ReportText(report);
  }
  out.flush();
  return 0;
}

Subcommand AddReportCommand(CLI::App& zelpo) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "report",
      "The exact worth of the current list: the chance of each win in one draw, counted over "
      "every\n"
      "possible draw and set beside as many random tickets, and what the list guarantees when "
      "some\n"
      "of your numbers are drawn. It reads zlp.dat and DRW-SIX.DAT of the current folder.");
  command->footer(
      "A count that runs over a second shows its progress on the standard error; Ctrl-C stops it.\n"
      "Exit status: 0; 1 when the list or the settings cannot be used (the message says what and\n"
      "where); 2 for a wrong option; 130 when stopped.");
  AddListSourceOptions(*command, options->source);
  command->add_flag(
      "--json", options->json,
      "print one JSON object instead: pool, draw, sets, numbers, draws, best, by_hits, "
      "guarantee, expected, random_at_least (and holes)");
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
      ->check(CLI::Validator(
          [](std::string& text) {
            return !text.empty() && text.size() <= 9 &&
                           text.find_first_not_of("0123456789") == std::string::npos
                       ? std::string()
                       : "give a whole number from 0";
          },
          ""));
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunReport(*options, out, err);
          }};
}
