// Where the command line finds its list: the program's folder with zlp.dat
// and DRW-SIX.DAT, or a file, pool and draw size given as options.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/list_header.h"
#include "wheel/lottery_set.h"
#include "wheel/outcome.h"

namespace CLI {
class App;
}

struct ListSource {
  std::filesystem::path folder = ".";   // where zlp.dat and DRW-SIX.DAT are
  std::optional<std::string> listFile;  // --list
  std::optional<int> pool;              // --pool
  std::optional<int> draw;              // --draw
};

// Adds --list FILE, --pool N and --draw N to a subcommand.
void AddListSourceOptions(CLI::App& command, ListSource& source);

// The lottery the command line works on: the pool and draw size of zlp.dat
// (or of the options), whatever the list holds.
struct Lottery {
  int pool = 0;
  int draw = 0;
};

// The current list: the pool, draw size and sets, and the numbers its second
// and third header lines name.
struct CurrentList {
  std::filesystem::path file;
  Lottery lottery;
  std::vector<LotterySet> sets;        // in the order of the file
  std::vector<int> setLineNumbers;     // the file's line number of each set
  std::vector<int> hotNumbers;         // "POOL:" of the second line
  std::vector<int> keyNumbers;         // "Key numbers are:" of the third line
  std::vector<KeptGuarantee> madeFor;  // the guarantees the first line names
};

// The pool and draw size: options first, then zlp.dat of the folder; an
// error names what is missing or out of the program's ranges.
Outcome<Lottery> LoadLottery(const ListSource& source);

class ListReader;
class SetLineReader;

// The current list read set by set in constant memory, as often as asked:
// each reading starts again at the first line of the same open file, so a
// list put in its place meanwhile is not mixed in.
class ListStream {
 public:
  // The lottery and the open list; an error for no list or one that cannot
  // be read.
  static Outcome<ListStream> Open(const ListSource& source);
  ListStream(ListStream&&) noexcept;
  ListStream& operator=(ListStream&&) noexcept;
  ~ListStream();

  const std::filesystem::path& File() const { return file_; }
  const Lottery& GetLottery() const { return lottery_; }
  // Every set in the order of the file, with its line number; the number
  // of sets, or an error for a bad set line (naming the file and the line)
  // or an empty list. Each reading fills in the header's numbers.
  using SetVisitor = std::function<void(const LotterySet& set, int lineNumber)>;
  Outcome<std::size_t> ReadSets(const SetVisitor& onSet) { return ReadEachSet(onSet); }
  // The same with the visitor called in line, for a job that does little
  // with each set of a long list.
  template <typename Visitor>
  Outcome<std::size_t> ReadEachSet(Visitor&& onSet) {
    if (Completion started = StartReading(); !started) return Failure{started.Reason()};
    LotterySet set;
    int lineNumber = 0;
    std::size_t sets = 0;
    for (;;) {
      const Step step = NextSet(set, lineNumber);
      if (step == Step::kEnd) break;
      if (step == Step::kFailed) return Failure{std::move(failure_)};
      onSet(std::as_const(set), lineNumber);
      ++sets;
    }
    if (sets == 0) return Failure{name_ + " holds no sets: the list is empty"};
    return sets;
  }
  const std::vector<int>& HotNumbers() const { return hotNumbers_; }
  const std::vector<int>& KeyNumbers() const { return keyNumbers_; }
  const std::vector<KeptGuarantee>& MadeFor() const { return madeFor_; }

 private:
  ListStream() = default;
  // A reading from the first line: the header read and checked.
  Completion StartReading();
  // The next set and its line number; kFailed leaves the reason in failure_.
  enum class Step { kSet, kEnd, kFailed };
  Step NextSet(LotterySet& set, int& lineNumber);

  std::filesystem::path file_;
  std::string name_;  // the list as the user named it
  Lottery lottery_;
  std::unique_ptr<ListReader> reader_;
  bool read_ = false;
  std::vector<int> hotNumbers_;
  std::vector<KeptGuarantee> madeFor_;
  std::vector<int> keyNumbers_;
  std::unique_ptr<SetLineReader> setLines_;
  int lineNumber_ = 0;
  std::string failure_;
};
// The lottery and every set of the list; an error for no list, an empty list
// or a bad set line names the file and the line.
// `reading` hears how many sets are read, every few thousand of them.
using ListReading = std::function<void(std::size_t setsRead)>;
Outcome<CurrentList> LoadCurrentList(const ListSource& source, const ListReading& reading = {});
