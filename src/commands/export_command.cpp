// zelpo export: the current list on standard output, one set a row, for
// spreadsheets and for entering the sets on a lottery's own site.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "commands/command_line.h"
#include "commands/json_writer.h"
#include "commands/list_source.h"
#include "commands/subcommand_rules.h"

namespace {

struct ExportOptions {
  ListSource source;
  bool csv = false;
  bool json = false;
};

int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err) {
  const Outcome<CurrentList> list = LoadCurrentList(options.source);
  if (!list) return WorkFailed(err, "export", list.Reason());
  const std::vector<LotterySet>& sets = list->sets;
  if (options.json) {
    JsonWriter json(out);
    json.BeginObject().Key("pool").Value(list->lottery.pool).Key("draw").Value(list->lottery.draw);
    json.Key("sets").BeginArray();
    for (const LotterySet& set : sets) json.Array(set.View());
    json.EndArray().EndObject();
    return 0;
  }
  // Every row as wide as the longest set, so that a spreadsheet keeps its
  // columns when blank keys made some sets shorter.
  std::size_t width = 0;
  for (const LotterySet& set : sets) width = std::max<std::size_t>(width, set.size);
  for (std::size_t i = 1; i <= width; ++i) out << (i > 1 ? "," : "") << 'n' << i;
  out << '\n';
  for (const LotterySet& set : sets) {
    for (std::size_t i = 0; i < width; ++i) {
      if (i > 0) out << ',';
      if (i < set.size) out << static_cast<int>(set.numbers[i]);
    }
    out << '\n';
  }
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
