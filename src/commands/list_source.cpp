#include "commands/list_source.h"

#include <CLI/CLI.hpp>
#include <system_error>

#include "commands/subcommand_rules.h"
#include "files/list_file.h"
#include "files/list_header.h"
#include "files/set_numbers.h"
#include "files/settings_file.h"
#include "files/text_lines.h"

void AddListSourceOptions(CLI::App& command, ListSource& source) {
  command.add_option("--list", source.listFile, "the list file to read instead of DRW-SIX.DAT")
      ->type_name("FILE");
  command
      .add_option("--pool", source.pool,
                  "the highest number of the lottery (30 to 80), instead of zlp.dat's")
      ->type_name("N")
      ->check(WholeNumberFrom(kMinPool, kMaxPool));
  command
      .add_option("--draw", source.draw,
                  "how many numbers are drawn (5, 6 or 7), instead of zlp.dat's")
      ->type_name("N")
      ->check(WholeNumberFrom(kMinDraw, kMaxDraw));
}

namespace {
std::string FolderText(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path shown = std::filesystem::absolute(folder, error);
  shown = error ? folder : shown.lexically_normal();
  // "/home/me/ZELPO", not "/home/me/ZELPO/" as the normal form of "." ends.
  if (!shown.has_filename() && shown.has_parent_path() && shown != shown.root_path()) {
    shown = shown.parent_path();
  }
  return shown.string();
}

// A set line holds digits and blanks only; anything else is a file of
// another kind, and is not echoed, since it may be any bytes.
bool HoldsOnlyDigitsAndBlanks(std::string_view text) {
  return text.find_first_not_of("0123456789 \t") == std::string_view::npos;
}

std::string NotAList(const std::string& name, const std::string& why) {
  return name + " is not a list in ZELPO's format: " + why +
         "; to use the sets of another program, run zelpo import " + name;
}
}  // namespace

Outcome<Lottery> LoadLottery(const ListSource& source) {
  Lottery lottery;
  if (!source.pool || !source.draw) {
    Settings settings;
    if (!ReadSettings(settings, source.folder)) {
      return Failure{std::string(kSettingsFileName) + " in " + FolderText(source.folder) +
                     " cannot be read: give --pool and --draw, or run in ZELPO's folder"};
    }
    lottery.pool = settings.poolSize;
    lottery.draw = settings.drawSize;
    if (!source.pool && (lottery.pool < kMinPool || lottery.pool > kMaxPool)) {
      return Failure{"the pool size is not set in " + std::string(kSettingsFileName) +
                     ": set it in ZELPO or give --pool"};
    }
  }
  if (source.pool) lottery.pool = *source.pool;
  if (source.draw) lottery.draw = *source.draw;
  if (lottery.pool < kMinPool || lottery.pool > kMaxPool) {
    return Failure{"the pool size " + std::to_string(lottery.pool) + " is outside 30 to 80"};
  }
  if (lottery.draw < kMinDraw || lottery.draw > kMaxDraw) {
    return Failure{"the draw size " + std::to_string(lottery.draw) + " is not 5, 6 or 7"};
  }
  return lottery;
}

Outcome<ListStream> ListStream::Open(const ListSource& source) {
  Outcome<Lottery> lottery = LoadLottery(source);
  if (!lottery) return Failure{lottery.Reason()};
  ListStream stream;
  stream.lottery_ = *lottery;
  stream.file_ =
      source.listFile ? std::filesystem::path(*source.listFile) : source.folder / kListFileName;
  // Raw: a message escapes it as it escapes every name.
  stream.name_ = source.listFile ? *source.listFile : std::string(kListFileName);
  std::error_code error;
  if (!std::filesystem::exists(stream.file_, error)) {
    return Failure{
        "no list: " + stream.name_ + " does not exist" +
        (source.listFile ? "" : " in " + FolderText(source.folder) + "; make one first")};
  }
  stream.reader_ = std::make_unique<ListReader>(stream.file_);
  if (!stream.reader_->IsOpen()) return Failure{stream.name_ + " cannot be read"};
  return stream;
}

ListStream::ListStream(ListStream&&) noexcept = default;
ListStream& ListStream::operator=(ListStream&&) noexcept = default;
ListStream::~ListStream() = default;

Completion ListStream::StartReading() {
  if (read_ && !reader_->Rewind()) return Failure{name_ + " cannot be read again"};
  read_ = true;
  if (reader_->AtEnd()) return Failure{name_ + " holds no sets: the list is empty"};
  const Outcome<ListHeaderLines> header = ReadListHeader(*reader_, ListForm::kExactly);
  if (!header) return Failure{NotAList(name_, header.Reason())};
  hotNumbers_ = HeaderHotNumbers(*header);
  keyNumbers_ = HeaderKeyNumbers(*header);
  madeFor_ = GuaranteesNamedIn(header->description);
  if (!setLines_) setLines_ = std::make_unique<SetLineReader>(lottery_.pool, lottery_.draw);
  lineNumber_ = 3;
  return Success();
}

ListStream::Step ListStream::NextSet(LotterySet& set, int& lineNumber) {
  std::string_view text;
  if (!reader_->ReadLineView(text)) return Step::kEnd;
  lineNumber = ++lineNumber_;
  const auto line = [this] { return "line " + std::to_string(lineNumber_); };
  if (!IsListFormLine(reader_->LastRawLine(), false)) {
    failure_ = NotAList(name_, line() + " is not text in double quotes");
    return Step::kFailed;
  }
  // Lines in the program's own layout are read without the careful checks.
  if (const std::optional<LotterySet> quick =
          ReadSetInProgramLayout(text, lottery_.pool, lottery_.draw)) {
    set = *quick;
    return Step::kSet;
  }
  if (!HoldsOnlyDigitsAndBlanks(text)) {
    failure_ = NotAList(name_, line() + " holds more than numbers and blanks");
    return Step::kFailed;
  }
  Outcome<LotterySet> read = setLines_->Read(text);
  if (!read) {
    failure_ = name_ + ", " + line() + ": " + read.Reason();
    return Step::kFailed;
  }
  set = *read;
  return Step::kSet;
}

Outcome<CurrentList> LoadCurrentList(const ListSource& source, const ListReading& reading) {
  Outcome<ListStream> stream = ListStream::Open(source);
  if (!stream) return Failure{stream.Reason()};
  CurrentList list;
  list.lottery = stream->GetLottery();
  list.file = stream->File();
  const Outcome<std::size_t> read = stream->ReadEachSet([&](const LotterySet& set, int lineNumber) {
    list.sets.push_back(set);
    list.setLineNumbers.push_back(lineNumber);
    if (reading && list.sets.size() % 4096 == 0) reading(list.sets.size());
  });
  if (!read) return Failure{read.Reason()};
  list.hotNumbers = stream->HotNumbers();
  list.keyNumbers = stream->KeyNumbers();
  list.madeFor = stream->MadeFor();
  return list;
}
