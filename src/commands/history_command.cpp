// zelpo history: every past draw of a file against the current list, the
// tally of each and a summary of how the list would have done.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "commands/command_line.h"
#include "commands/json_writer.h"
#include "commands/list_source.h"
#include "commands/subcommand_rules.h"
#include "commands/tally_text.h"
#include "files/draw_history.h"
#include "text/shown_text.h"
#include "wheel/draw_tally.h"

namespace {

struct HistoryOptions {
  ListSource source;
  std::string file;
  bool json = false;
};

struct Summary {
  std::int64_t draws = 0;
  MatchTally withSet{};  // the draws with at least one set at each level
  MatchTally best{};     // the draws whose best set matched exactly each level
  MatchTally sets{};     // the sets at each level over every draw
};

Summary Summarize(std::span<const MatchTally> tallies) {
  Summary summary;
  summary.draws = static_cast<std::int64_t>(tallies.size());
  for (const MatchTally& tally : tallies) {
    ++summary.best[static_cast<std::size_t>(BestLevel(tally))];
    for (std::size_t level = 0; level < tally.size(); ++level) {
      summary.withSet[level] += tally[level] > 0;
      summary.sets[level] += tally[level];
    }
  }
  return summary;
}

void WriteJson(std::ostream& out, const DrawHistory& history, std::span<const MatchTally> tallies,
               const Summary& summary) {
  JsonWriter json(out);
  json.BeginObject().Key("draws").BeginArray();
  for (std::size_t i = 0; i < history.draws.size(); ++i) {
    const PastDraw& draw = history.draws[i];
    json.BeginObject().Key("line").Value(draw.line).Key("date");
    if (draw.date) {
      json.Value(*draw.date);
    } else {
      json.Null();
    }
    json.Key("numbers").Array(draw.numbers).Key("tally");
    WriteTallyJson(json, tallies[i]);
    json.EndObject();
  }
  json.EndArray().Key("skipped").BeginArray();
  for (const SkippedLine& skipped : history.skipped) json.Value(skipped.line);
  json.EndArray().Key("summary").BeginObject().Key("draws").Value(summary.draws).Key("best");
  WriteTallyJson(json, summary.best);
  json.Key("sets");
  WriteTallyJson(json, summary.sets);
  json.EndObject().EndObject();
}

void WriteText(std::ostream& out, const DrawHistory& history, std::span<const MatchTally> tallies,
               const Summary& summary) {
  std::size_t dateWidth = 0;
  // A date is the file's own text: shown escaped, and cut short enough that
  // its row keeps within 80 columns.
  auto shownDate = [](const PastDraw& draw) { return draw.date ? Excerpt(*draw.date, 24) : ""; };
  for (const PastDraw& draw : history.draws)
    dateWidth = std::max(dateWidth, shownDate(draw).size());
  const std::string summaryLabels[] = {"Draws with a set matching", "Draws whose best set matched",
                                       "Sets matching, in all"};
  const std::size_t lineWidth =
      std::to_string(history.draws.empty() ? 0 : history.draws.back().line).size() + 2;
  std::size_t labelWidth = std::max<std::size_t>(lineWidth, 6) + dateWidth;
  for (const std::string& label : summaryLabels) labelWidth = std::max(labelWidth, label.size());
  std::vector<MatchTally> rows(tallies.begin(), tallies.end());
  rows.insert(rows.end(), {summary.withSet, summary.best, summary.sets});
  const TallyTable table(labelWidth, rows);

  if (!history.draws.empty()) {
    std::string heading = "Line";
    if (dateWidth > 0) heading += std::string(lineWidth > 4 ? lineWidth - 4 : 2, ' ') + "Date";
    table.Heading(out, heading);
    for (std::size_t i = 0; i < history.draws.size(); ++i) {
      const PastDraw& draw = history.draws[i];
      std::string label = std::to_string(draw.line);
      label.resize(std::max<std::size_t>(lineWidth, 6), ' ');
      label += shownDate(draw);
      table.Row(out, label, tallies[i]);
    }
    out << '\n';
  }
  table.Heading(out, "Over " + std::to_string(summary.draws) +
                         (summary.draws == 1 ? " draw" : " draws") + ":");
  table.Row(out, summaryLabels[0], summary.withSet);
  table.Row(out, summaryLabels[1], summary.best);
  table.Row(out, summaryLabels[2], summary.sets);
}

int RunHistory(const HistoryOptions& options, std::ostream& out, std::ostream& err) {
  const Outcome<CurrentList> list = LoadCurrentList(options.source);
  if (!list) return WorkFailed(err, "history", list.Reason());
  std::error_code error;
  std::ifstream in;
  if (!std::filesystem::is_directory(options.file, error)) in.open(options.file, std::ios::binary);
  if (!in.is_open() || !in) return WorkFailed(err, "history", options.file + " cannot be read");
  const Lottery& lottery = list->lottery;
  const DrawHistory history = ReadDrawHistory(in, lottery.pool, lottery.draw);
  if (in.bad()) return WorkFailed(err, "history", options.file + " could not be read to its end");
  for (const SkippedLine& skipped : history.skipped) {
    Tell(err, "history",
         options.file + ", line " + std::to_string(skipped.line) + " skipped: " + skipped.reason);
  }
  std::vector<NumberMask> draws;
  draws.reserve(history.draws.size());
  for (const PastDraw& draw : history.draws) draws.push_back(draw.Mask());
  const std::vector<MatchTally> tallies = SetColumns(list->sets).TallyEach(draws);
  const Summary summary = Summarize(tallies);
  if (options.json) {
    WriteJson(out, history, tallies, summary);
  } else {
    WriteText(out, history, tallies, summary);
  }
  return history.skipped.empty() ? 0 : 1;
}

}  // namespace

Subcommand AddHistoryCommand(CLI::App& zelpo) {
  auto options = std::make_shared<HistoryOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "history",
      "check every past draw of a file against the current list: the tally of each and a summary");
  command
      ->add_option("file", options->file, "the past draws, one a line, as lotteries publish them")
      ->required()
      ->type_name("FILE");
  AddListSourceOptions(*command, options->source);
  command->add_flag("--json", options->json,
                    "print the draws, the skipped lines and the summary as JSON");
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunHistory(*options, out, err);
          }};
}
