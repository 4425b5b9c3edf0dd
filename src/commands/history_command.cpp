// zelpo history: every past draw of a file against the current list, the
// tally of each and a summary of how the list would have done.
#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#include "commands/command_line.h"
#include "commands/history_html.h"
#include "commands/json_writer.h"
#include "commands/list_in_words.h"
#include "commands/list_source.h"
#include "commands/output_buffer.h"
#include "commands/subcommand_rules.h"
#include "commands/tally_text.h"
#include "files/draw_history.h"
#include "files/text_lines.h"
#include "text/shown_text.h"
#include "text/text_forms.h"
#include "wheel/draw_tally.h"

namespace {

// A date is the file's own text: shown escaped, and cut short enough that its
// row keeps within 80 columns.
constexpr std::size_t kDateMost = 24;
std::string ShownDate(const PastDraw& draw) {
  return draw.date ? Excerpt(*draw.date, kDateMost) : "";
}

struct HistoryOptions {
  ListSource source;
  std::string file;
  std::optional<std::string> columns;
  bool json = false;
  std::optional<std::string> html;  // --html OUT: the page, in place of the text
};

// The draws are read, tallied and written a batch at a time, so that memory
// stays flat however long the history; a history of one batch is laid out
// as a whole.
constexpr std::size_t kBatch = 1 << 16;

struct Summary {
  std::int64_t draws = 0;
  MatchTally withSet{};  // the draws with at least one set at each level
  MatchTally best{};     // the draws whose best set matched exactly each level
  MatchTally sets{};     // the sets at each level over every draw

  void Add(const MatchTally& tally) {
    ++draws;
    ++best[static_cast<std::size_t>(BestLevel(tally))];
    for (std::size_t level = 0; level < tally.size(); ++level) {
      withSet[level] += tally[level] > 0;
      sets[level] += tally[level];
    }
  }
};

// The skipped lines for the JSON, kept as runs of lines one after another,
// so that a file of nothing but bad lines takes no more room than one.
class LineRuns {
 public:
  void Add(std::int64_t line) {
    if (!runs_.empty() && runs_.back().second + 1 == line) {
      runs_.back().second = line;
    } else {
      runs_.emplace_back(line, line);
    }
  }
  bool Empty() const { return runs_.empty(); }
  void WriteJson(JsonWriter& json) const {
    for (const auto& [first, last] : runs_) {
      for (std::int64_t line = first; line <= last; ++line) json.Value(line);
    }
  }

 private:
  std::vector<std::pair<std::int64_t, std::int64_t>> runs_;
};

const std::string kSummaryLabels[] = {"Draws with a set matching", "Draws whose best set matched",
                                      "Sets matching, in all"};

// The output as it goes: JSON or the table, batch by batch.
class HistoryOutput {
 public:
  HistoryOutput(std::ostream& out, bool json, std::size_t setCount)
      : out_(out), text_(out), setCount_(setCount), jsonWanted_(json) {}

  bool Started() const { return started_; }

  void Batch(std::span<const PastDraw> draws, std::span<const MatchTally> tallies,
             const Summary& summary, bool last) {
    if (!started_) Start(draws, tallies, summary, last);
    for (std::size_t i = 0; i < draws.size(); ++i) {
      if (json_) {
        DrawJson(draws[i], tallies[i]);
      } else {
        DrawRow(draws[i], tallies[i]);
      }
    }
  }

  void Finish(const LineRuns& skipped, const Summary& summary) {
    if (!started_) Start({}, {}, summary, true);
    if (json_) {
      JsonWriter& json = *json_;
      json.EndArray().Key("skipped").BeginArray();
      skipped.WriteJson(json);
      json.EndArray().Key("summary").BeginObject().Key("draws").Value(summary.draws).Key("best");
      WriteTallyJson(json, summary.best);
      json.Key("sets");
      WriteTallyJson(json, summary.sets);
      json.EndObject().EndObject();
      json_.reset();
      return;
    }
    if (summary.draws > 0) text_.Put('\n');
    const MatchTally rows[] = {summary.withSet, summary.best, summary.sets};
    // The summary's columns are as wide as the draws' or wider.
    if (!wholeRun_) rows_.insert(rows_.end(), std::begin(rows), std::end(rows));
    const TallyTable table(labelWidth_, rows_);
    table.Heading(text_, "Over " + Plural(summary.draws, "draw", "draws") + ":");
    for (std::size_t i = 0; i < 3; ++i) table.Row(text_, kSummaryLabels[i], rows[i]);
    text_.Flush();
  }

 private:
  // The widths of the table: from every row when the whole run is one batch,
  // else from the first batch and what any later row can hold.
  void Start(std::span<const PastDraw> draws, std::span<const MatchTally> tallies,
             const Summary& summary, bool last) {
    started_ = true;
    wholeRun_ = last;
    if (jsonWanted_) {
      json_.emplace(out_);
      json_->BeginObject().Key("draws").BeginArray();
      return;
    }
    for (const PastDraw& draw : draws) {
      dateWidth_ = std::max(dateWidth_, ShownDate(draw).size());
    }
    lineWidth_ = std::to_string(draws.empty() ? 0 : draws.back().line).size() + 2;
    if (!last) lineWidth_ = std::max<std::size_t>(lineWidth_, 12);
    labelWidth_ = std::max<std::size_t>(lineWidth_, 6) + dateWidth_;
    for (const std::string& label : kSummaryLabels)
      labelWidth_ = std::max(labelWidth_, label.size());
    rows_.assign(tallies.begin(), tallies.end());
    if (last) {
      rows_.insert(rows_.end(), {summary.withSet, summary.best, summary.sets});
    } else {
      MatchTally widest{};
      widest.fill(static_cast<std::int64_t>(setCount_));
      rows_.push_back(widest);
    }
    table_.emplace(labelWidth_, rows_);
    if (!last) rows_ = {rows_.back()};
    if (draws.empty()) return;
    // "Date" stands over the dates, where DrawRow starts them.
    std::string heading = "Line";
    if (dateWidth_ > 0) heading = PadTo(heading, std::max<std::size_t>(lineWidth_, 6)) + "Date";
    table_->Heading(text_, heading);
  }

  void DrawJson(const PastDraw& draw, const MatchTally& tally) {
    JsonWriter& json = *json_;
    json.BeginObject().Key("line").Value(draw.line).Key("date");
    if (draw.date) {
      json.Value(*draw.date);
    } else {
      json.Null();
    }
    json.Key("numbers").Array(draw.numbers).Key("tally");
    WriteTallyJson(json, tally);
    json.EndObject();
  }

  void DrawRow(const PastDraw& draw, const MatchTally& tally) {
    char digits[24];
    label_.assign(digits, std::to_chars(digits, digits + sizeof digits, draw.line).ptr);
    label_.resize(std::max<std::size_t>(lineWidth_, 6), ' ');
    // A date of plain characters that fits is shown as it stands.
    if (draw.date && draw.date->size() <= kDateMost && IsPrintableAscii(*draw.date)) {
      label_ += *draw.date;
    } else if (draw.date) {
      label_ += ShownDate(draw);
    }
    table_->Row(text_, label_, tally);
  }

  std::ostream& out_;
  OutputBuffer text_;  // the table's rows, gathered a block at a time
  std::size_t setCount_;
  bool jsonWanted_;
  std::optional<JsonWriter> json_;
  std::optional<TallyTable> table_;
  std::vector<MatchTally> rows_;
  bool started_ = false;
  bool wholeRun_ = false;
  std::size_t dateWidth_ = 0;
  std::size_t lineWidth_ = 0;
  std::size_t labelWidth_ = 0;
  std::string label_;
};

int RunHistory(const HistoryOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<int>> columns;
  if (options.columns) {
    Outcome<std::vector<int>> named = ReadColumnsOption(*options.columns);
    if (!named) return WrongCommandLine(err, "history", named.Reason());
    columns = std::move(*named);
  }
  const Outcome<CurrentList> list = LoadCurrentList(options.source);
  if (!list) return WorkFailed(err, "history", list.Reason());
  if (options.html) {
    const Completion free =
        MayWriteOver("--html", *options.html, *options.html, options.source.folder,
                     {list->file, options.file}, "a file the history reads");
    if (!free) return WorkFailed(err, "history", free.Reason());
  }
  std::error_code error;
  std::ifstream in;
  if (!std::filesystem::is_directory(options.file, error)) in.open(options.file, std::ios::binary);
  if (!in.is_open() || !in) {
    return WorkFailed(err, "history", options.file + " cannot be read");
  }
  // The file's name as the user gave it, escaped as every message shows it.
  const std::string shown = EscapedText(options.file);
  const Lottery& lottery = list->lottery;
  DrawFileReader reader(in, lottery.pool, lottery.draw, std::move(columns));
  const SetColumns sets(list->sets);
  // With --html the page stands in for the text, which is then not made at
  // all; the JSON is still written.
  const bool printing = !options.html || options.json;
  HistoryOutput output(out, options.json, list->sets.size());
  std::optional<HistoryPage> page;
  if (options.html) {
    page.emplace(EscapedText(options.source.listFile ? *options.source.listFile
                                                     : list->file.filename().string()),
                 shown, ListTitle(list->sets, lottery.pool, lottery.draw), lottery.draw);
  }
  Summary summary;
  std::vector<PastDraw> batch(kBatch);
  std::size_t used = 0;
  std::vector<NumberMask> masks;
  LineRuns skippedLines;
  SkippedLine skipped;
  DrawFileReader::Step step = DrawFileReader::Step::kDraw;
  while (step == DrawFileReader::Step::kDraw || step == DrawFileReader::Step::kSkipped) {
    step = reader.Next(batch[used], skipped);
    if (step == DrawFileReader::Step::kSkipped) {
      Tell(err, "history",
           shown + ", line " + std::to_string(skipped.line) + " skipped: " + skipped.reason);
      skippedLines.Add(skipped.line);
      if (page) page->AddSkipped(skipped.line, skipped.reason);
      continue;
    }
    if (step == DrawFileReader::Step::kDraw) ++used;
    const bool ended = step != DrawFileReader::Step::kDraw;
    if (used < kBatch && !ended) continue;
    // A history that is no text is refused before anything of it is written.
    if (step == DrawFileReader::Step::kStopped && !output.Started()) break;
    masks.clear();
    for (std::size_t i = 0; i < used; ++i) masks.push_back(batch[i].Mask());
    const std::vector<MatchTally> tallies = sets.TallyEach(masks);
    for (const MatchTally& tally : tallies) summary.Add(tally);
    if (page) {
      for (std::size_t i = 0; i < used; ++i)
        page->AddDraw(batch[i].line, batch[i].date, BestLevel(tallies[i]));
    }
    if (printing) output.Batch(std::span(batch).first(used), tallies, summary, ended);
    used = 0;
  }
  if (step == DrawFileReader::Step::kStopped) {
    if (reader.Failed()) {
      Tell(err, "history", shown + " could not be read to its end");
    } else {
      Tell(err, "history", shown + ": " + reader.StopReason() + "; reading stopped there");
    }
    if (output.Started()) output.Finish(skippedLines, summary);
    return kExitWorkFailed;
  }
  if (printing) output.Finish(skippedLines, summary);
  if (page) {
    const Completion written = WriteHtmlFile(*options.html, [&](HtmlWriter& html) {
      page->Write(html, {summary.draws, summary.withSet, summary.best, summary.sets});
    });
    if (!written) return WorkFailed(err, "history", written.Reason());
  }
  return skippedLines.Empty() ? 0 : kExitWorkFailed;
}

}  // namespace

Subcommand AddHistoryCommand(CLI::App& zelpo) {
  auto options = std::make_shared<HistoryOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "history",
      "check every past draw of a file against the current list: the tally of each and a summary");
  command
      ->add_option("file", options->file,
                   "the past draws, one a line, as lotteries publish them: the drawn numbers are "
                   "the columns a header names (Ball 1, NUMBER DRAWN 2, N3, Winning Numbers, ...), "
                   "else the numbers of a line within the pool, when they are exactly the draw "
                   "beside its date; a line holding more stops the reading, never guessed at; "
                   "dates, draw numbers, bonus and star numbers are never taken")
      ->required()
      ->type_name("FILE");
  command
      ->add_option("--columns", options->columns,
                   "the columns of the drawn numbers, counted from 1: as 5-10 or 2,4,6-9")
      ->type_name("LIST");
  AddListSourceOptions(*command, options->source);
  command->add_flag("--json", options->json,
                    "print the draws, the skipped lines and the summary as JSON");
  AddHtmlOption(*command, options->html,
                "the best match in each draw over time, the summary as bars, the skipped lines");
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunHistory(*options, out, err);
          }};
}
