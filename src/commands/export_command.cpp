// zelpo export: the current list on standard output, one set a row, for
// spreadsheets and for entering the sets on a lottery's own site.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>

#include "commands/command_line.h"
#include "commands/list_source.h"
#include "commands/output_buffer.h"
#include "commands/subcommand_rules.h"

namespace {

struct ExportOptions {
  ListSource source;
  bool csv = false;
  bool json = false;
};

// A set's number as text at `at`: one or two digits (a pool ends at 80).
char* PutSetNumber(char* at, unsigned number) {
  if (number >= 10) *at++ = static_cast<char>('0' + number / 10);
  *at++ = static_cast<char>('0' + number % 10);
  return at;
}

// The list is read twice, once to check every line (and, for the CSV, to
// find the longest set) and once to write it, so that a bad line writes
// nothing and memory stays the same whatever the length of the list.
int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err) {
  Outcome<ListStream> list = ListStream::Open(options.source);
  if (!list) return WorkFailed(err, "export", list.Reason());
  std::size_t width = 0;
  const Outcome<std::size_t> counted = list->ReadEachSet(
      [&](const LotterySet& set, int) { width = std::max<std::size_t>(width, set.size); });
  if (!counted) return WorkFailed(err, "export", counted.Reason());
  OutputBuffer text(out);
  Outcome<std::size_t> written = Failure{};
  if (options.json) {
    const Lottery& lottery = list->GetLottery();
    text.Put("{\"pool\":");
    text.Number(lottery.pool);
    text.Put(",\"draw\":");
    text.Number(lottery.draw);
    text.Put(",\"sets\":[");
    bool first = true;
    written = list->ReadEachSet([&](const LotterySet& set, int) {
      char* at = text.Room();
      if (!first) *at++ = ',';
      first = false;
      *at++ = '[';
      for (std::size_t i = 0; i < set.size; ++i) {
        if (i > 0) *at++ = ',';
        at = PutSetNumber(at, set.numbers[i]);
      }
      *at++ = ']';
      text.Took(at);
    });
    text.Put("]}\n");
  } else {
    // Every row as wide as the longest set, so that a spreadsheet keeps its
    // columns when blank keys made some sets shorter.
    for (std::size_t i = 1; i <= width; ++i) {
      if (i > 1) text.Put(',');
      text.Put('n');
      text.Number(i);
    }
    text.Put('\n');
    written = list->ReadEachSet([&](const LotterySet& set, int) {
      char* at = text.Room();
      for (std::size_t i = 0; i < width; ++i) {
        if (i > 0) *at++ = ',';
        if (i < set.size) at = PutSetNumber(at, set.numbers[i]);
      }
      *at++ = '\n';
      text.Took(at);
    });
  }
  if (!written) return WorkFailed(err, "export", written.Reason());
  if (*written != *counted) {
    return WorkFailed(err, "export", list->File().string() + " changed while it was read");
  }
  text.Flush();
  return out ? 0 : 1;
}

}  // namespace

Subcommand AddExportCommand(CLI::App& zelpo) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command =
      zelpo.add_subcommand("export", "write the current list to standard output, one set a row");
  AddListSourceOptions(*command, options->source);
  CLI::Option* csv = command->add_flag(
      "--csv", options->csv, "comma-separated values with a header n1,n2,... (the default)");
  command->add_flag("--json", options->json, "one JSON object: pool, draw and the sets")
      ->excludes(csv);
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunExport(*options, out, err);
          }};
}
