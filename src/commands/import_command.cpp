// zelpo import: a list made elsewhere, checked set by set against the
// lottery and written as the current list, which the screens then view,
// print and check as their own.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

#include "commands/command_line.h"
#include "commands/list_source.h"
#include "commands/subcommand_rules.h"
#include "files/foreign_list.h"
#include "files/list_file.h"
#include "files/list_header.h"
#include "files/text_lines.h"
#include "signals/signal_watch.h"
#include "text/shown_text.h"
#include "text/text_forms.h"
#include "wheel/list_lines.h"

namespace {

struct ImportOptions {
  ListSource source;
  std::string file;
  std::optional<std::string> columns;
};

std::string SetsText(std::int64_t sets) {
  return Plural(static_cast<uint64_t>(sets), "set", "sets");
}

std::string SizesText(const ForeignListFacts& facts) {
  if (facts.fewest == facts.most) return std::to_string(facts.most) + " numbers";
  return std::to_string(facts.fewest) + " to " + std::to_string(facts.most) + " numbers";
}

// The bytes of a file that end early once a signal is noted, so that a long
// reading stops within a chunk of the signal whatever the reader does with
// them meanwhile.
class UntilASignal : public std::streambuf {
 public:
  UntilASignal(std::streambuf& file, const SignalWatch& watch)
      : file_(file), watch_(watch), chunk_(64 * 1024) {}

 protected:
  int_type underflow() override {
    if (watch_.Interrupted()) return traits_type::eof();
    const std::streamsize got =
        file_.sgetn(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
    if (got <= 0) return traits_type::eof();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + got);
    return traits_type::to_int_type(*gptr());
  }
  pos_type seekoff(off_type offset, std::ios_base::seekdir way,
                   std::ios_base::openmode which) override {
    // The file is ahead of the reader by what the chunk still holds.
    if (way == std::ios_base::cur) offset -= egptr() - gptr();
    setg(nullptr, nullptr, nullptr);
    return file_.pubseekoff(offset, way, which);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    setg(nullptr, nullptr, nullptr);
    return file_.pubseekpos(position, which);
  }

 private:
  std::streambuf& file_;
  const SignalWatch& watch_;
  std::vector<char> chunk_;
};

// The header says truly where the list came from and the numbers it uses;
// the file's name is shown as text, never as a quote that would end the line.
ListHeaderLines ImportedHeader(const ForeignListFacts& facts, const std::string& file) {
  std::string name = PrintableText(std::filesystem::path(file).filename().string());
  std::replace(name.begin(), name.end(), '"', '\'');
  std::vector<int16_t> used;
  for (int n = 1; n <= kMaxPool; ++n) {
    if (facts.numbers.Has(n)) used.push_back(static_cast<int16_t>(n));
  }
  return {"Imported " + SetsText(facts.sets) + " of " + SizesText(facts) + " from " + name + ".",
          ListHeaderLine2(used), ""};
}

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<int>> columns;
  if (options.columns) {
    Outcome<std::vector<int>> named = ReadColumnsOption(*options.columns);
    if (!named) return WrongCommandLine(err, "import", named.Reason());
    columns = std::move(*named);
  }
  const Outcome<Lottery> lottery = LoadLottery(options.source);
  if (!lottery) return WorkFailed(err, "import", lottery.Reason());
  // The file's name as the user gave it: every message escapes it alike.
  const std::string& file = options.file;
  std::error_code error;
  std::ifstream opened;
  if (std::filesystem::is_regular_file(options.file, error))
    opened.open(options.file, std::ios::binary);
  if (!opened.is_open() || !opened) return WorkFailed(err, "import", file + " cannot be read");
  const std::string listName = options.source.listFile.value_or(kListFileName);
  const std::filesystem::path listFile = options.source.listFile
                                             ? std::filesystem::path(*options.source.listFile)
                                             : options.source.folder / kListFileName;
  if (const Completion free = MayWriteOver("--list", listName, listFile, options.source.folder,
                                           {options.file}, "the file of the sets to import");
      !free) {
    return WorkFailed(err, "import", free.Reason());
  }
  // A signal during either reading ends the run at once, the old list kept
  // and no temporary file left.
  const SignalWatch watch;
  UntilASignal bytes(*opened.rdbuf(), watch);
  std::istream in(&bytes);
  // The whole file is checked before anything is written; the sets are then
  // read again as they are written, so that memory stays flat.
  const Outcome<ForeignListFacts> facts = ReadForeignList(
      in, lottery->pool, lottery->draw, [](const LotterySet&) {}, columns);
  if (watch.Interrupted()) return 128 + watch.Signal();
  if (!facts) {
    return WorkFailed(err, "import",
                      file + ", " + facts.Reason() + "; " + listName + " is unchanged");
  }
  if (facts->sets == 0) {
    return WorkFailed(err, "import", file + " holds no sets; " + listName + " is unchanged");
  }
  // The folder stays ours while the list is replaced, as make holds it.
  const Outcome<std::unique_ptr<FolderLock>> folder = HoldFolderOf(listFile);
  if (!folder)
    return WorkFailed(err, "import", folder.Reason() + "; " + listName + " is unchanged");
  ListWriter list(listFile);
  WriteListHeader(list, ImportedHeader(*facts, options.file));
  char line[kMaxSetLine];
  std::array<int16_t, kMaxDraw> values{};
  in.clear();
  in.seekg(0);
  const Outcome<ForeignListFacts> written = ReadForeignList(
      in, lottery->pool, lottery->draw,
      [&](const LotterySet& set) {
        for (std::size_t i = 0; i < set.size; ++i) values[i] = set.numbers[i];
        list.WriteQuoted(
            std::string_view(line, FormatSetLine(std::span(values).first(set.size), line)));
      },
      columns);
  if (watch.Interrupted()) return 128 + watch.Signal();
  // A file that changed between the two readings is not taken: every set is
  // compared, in its order.
  if (!written || written->sets != facts->sets || written->digest != facts->digest) {
    return WorkFailed(err, "import",
                      file + " changed while it was read; " + listName + " is unchanged");
  }
  if (!list.Ok() || !list.Commit()) {
    return WorkFailed(
        err, "import",
        listName + " could not be written: " + list.Error() + "; the old list is unchanged");
  }
  out << WrapAtWords("zelpo import: " + SetsText(facts->sets) + " of " + SizesText(*facts) +
                     " from " + EscapedText(file) + " written to " + EscapedText(listName) + ".")
      << '\n';
  return out ? 0 : 1;
}

}  // namespace

Subcommand AddImportCommand(CLI::App& zelpo) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "import",
      "make the current list from a file of sets made elsewhere (CSV, JSON or plain text, one set "
      "a row), each set checked against the lottery");
  command
      ->add_option("file", options->file,
                   "the sets: CSV with or without a header (zelpo export's own), zelpo export's "
                   "JSON, or plain text with the numbers of a set on one line; a first line is a "
                   "header only where it holds no number or names the columns")
      ->required()
      ->type_name("FILE");
  command
      ->add_option(
          "--columns", options->columns,
          "the columns of a set's numbers, counted from 1: as 3-8 or 2,4,6-9; without "
          "it, those a header names (N1, Ball 2, Numbers), else every column but one it names "
          "for a row, a date or a bonus")
      ->type_name("LIST");
  AddListSourceOptions(*command, options->source);
  command->get_option("--list")->description("the list file to write instead of DRW-SIX.DAT");
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunImport(*options, out, err);
          }};
}
