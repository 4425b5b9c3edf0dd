// Peak memory of the generation run and of the check, at two list sizes, and
// of the print-out of a list of 10,000,000 sets, each against a process that
// does nothing but read the same list line by line.
// Every figure comes from a fresh process (this program started again with
// --child), so that no measurement inherits the pages of another: its peak
// resident set as the kernel reports it when the child has ended.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_peak.h"
#include "fakes/capture_printer.h"
#include "fakes/scripted_keys.h"
#include "files/list_file.h"
#include "main/screens.h"
#include "platform/printer.h"

namespace {

constexpr const char* kProgram = "bench_resources";

constexpr uint64_t kCount40of6 = 3'838'380ULL;
constexpr uint64_t kCount49of6 = 13'983'816ULL;
constexpr long kPrintedSets = 10'000'000;
constexpr long kTargetKilobytes = 16 * 1024;
const long kListSizes[] = {100'000, 1'000'000};

class NoKeys : public KeySource {
 public:
  std::string Take() override { return {}; }
  std::string Wait() override { return "\r"; }
};

// A printer that takes every piece and keeps only their count, as a printer
// takes a job that is streamed to it.
class CountingPrinter : public Printer {
 public:
  int Status() override { return kReady; }
  bool BeginJob() override { return true; }
  bool SendPiece(std::string_view piece) override {
    bytes += piece.size();
    return true;
  }
  bool EndJob() override {
    ended = true;
    return true;
  }
  void CancelJob() override {}

  uint64_t bytes = 0;
  bool ended = false;
};

// A list of `sets` sets of six out of the hot set 1 to 40 (1 to 49 for more
// sets than 40 numbers hold), as a user makes it.
int ChildGenerate(long sets, const std::filesystem::path& directory) {
  NoKeys keys;
  SystemClock clock;
  CapturePrinter printer;
  Machine machine(keys, clock, printer, directory);
  ProgramState program;
  program.drawSize = 6;
  const int16_t hot = static_cast<uint64_t>(sets) <= kCount40of6 ? 40 : 49;
  for (int16_t n = 1; n <= hot; ++n) program.hotList.push_back(n);
  program.hotCount = hot;
  program.possibleSets = hot == 40 ? kCount40of6 : kCount49of6;
  program.setsWanted = static_cast<double>(sets);
  program.runStartTime = clock.Timer();
  GenerateSets(program, machine);
  return std::filesystem::exists(directory / kListFileName) ? 0 : 1;
}

// The least a reader of the list must do: every line read once.
int ChildRead(const std::filesystem::path& directory) {
  std::ifstream in(directory / kListFileName, std::ios::binary);
  std::string line;
  long lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines > 3 ? 0 : 1;
}

// The check as a user runs it: a draw of six, the search of the whole list,
// and "N" at the question whether to print.
int ChildCheck(const std::filesystem::path& directory) {
  ScriptedKeys keys({"3",
                     "\r",
                     "1",
                     "1",
                     "\r",
                     "1",
                     "7",
                     "\r",
                     "2",
                     "5",
                     "\r",
                     "3",
                     "8",
                     "\r",
                     "4",
                     "0",
                     "\r",
                     " ",
                     ScriptedKeys::kBarrier,
                     "N"});
  SystemClock clock;
  CapturePrinter printer;
  Machine machine(keys, clock, printer, directory);
  ProgramState checkState;
  checkState.colorOn = 1;
  checkState.poolSize = 40;
  checkState.drawSizeText = " 6";
  CheckList(checkState, machine);
  return keys.Empty() && printer.jobs.empty() ? 0 : 1;
}

// The print-out of the whole list, "2" on the main menu.
int ChildPrint(const std::filesystem::path& directory) {
  NoKeys keys;
  SystemClock clock;
  CountingPrinter printer;
  Machine machine(keys, clock, printer, directory);
  ProgramState program;
  PrintList(program, machine);
  // Three sets and an empty line take at least 60 bytes.
  return printer.ended && printer.bytes > static_cast<uint64_t>(kPrintedSets) * 20 ? 0 : 1;
}

int RunChild(int argc, char** argv) {
  const std::string what = argv[2];
  if (what == "generate" && argc == 5) return ChildGenerate(std::atol(argv[3]), argv[4]);
  if (what == "read" && argc == 4) return ChildRead(argv[3]);
  if (what == "check" && argc == 4) return ChildCheck(argv[3]);
  if (what == "print" && argc == 4) return ChildPrint(argv[3]);
  return 2;
}

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zelpo-bench-" + name + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    path_ = made ? made : "";
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Row {
  const char* what;
  long peak[2];
  long baseline[2];
};

void PrintRow(const Row& row, bool& allUnder) {
  std::printf("%-38s", row.what);
  for (int i = 0; i < 2; ++i) {
    std::printf(" | %9s %9s", Megabytes(row.peak[i]).c_str(), Megabytes(row.baseline[i]).c_str());
    allUnder = allUnder && row.peak[i] >= 0 && row.peak[i] < kTargetKilobytes;
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return RunChild(argc, argv);

  ScratchDir small("100k");
  ScratchDir large("1m");
  const std::filesystem::path dirs[] = {small.Path(), large.Path()};
  Row generate{"GenerateSets, writing the list", {}, {}};
  Row check{"CheckList, a draw, the search, \"N\"", {}, {}};
  for (int i = 0; i < 2; ++i) {
    generate.peak[i] =
        PeakOfChild(kProgram, {"generate", std::to_string(kListSizes[i]), dirs[i].string()});
    const long read = PeakOfChild(kProgram, {"read", dirs[i].string()});
    generate.baseline[i] = read;
    check.peak[i] = PeakOfChild(kProgram, {"check", dirs[i].string()});
    check.baseline[i] = read;
  }

  std::printf(
      "Peak resident memory of a fresh process (ru_maxrss), ours against a process\n"
      "of the same program that only reads the list line by line:\n\n");
  std::printf("%-38s | %19s | %19s\n", "", "100,000 sets", "1,000,000 sets");
  std::printf("%-38s | %9s %9s | %9s %9s\n", "", "ours", "baseline", "ours", "baseline");
  bool allUnder = true;
  PrintRow(generate, allUnder);
  PrintRow(check, allUnder);
  const long growth = std::max(generate.peak[1] - generate.peak[0], check.peak[1] - check.peak[0]);
  std::printf("\nGrowth from 100,000 to 1,000,000 sets: at most %s; target under 16 MB each: %s\n",
              Megabytes(growth).c_str(), allUnder ? "met" : "NOT MET");

  // The print-out, hundreds of megabytes, is sent to the printer as it is made.
  ScratchDir huge("10m");
  long printPeak = -1;
  long printBaseline = -1;
  if (PeakOfChild(kProgram, {"generate", std::to_string(kPrintedSets), huge.Path().string()}) >=
      0) {
    printPeak = PeakOfChild(kProgram, {"print", huge.Path().string()});
    printBaseline = PeakOfChild(kProgram, {"read", huge.Path().string()});
  }
  const bool printUnder = printPeak >= 0 && printPeak < kTargetKilobytes;
  std::printf("\n%-38s | %19s\n", "", "10,000,000 sets");
  std::printf("%-38s | %9s %9s\n", "", "ours", "baseline");
  std::printf("%-38s | %9s %9s\n", "PrintList, the whole list", Megabytes(printPeak).c_str(),
              Megabytes(printBaseline).c_str());
  std::printf("\nPrint-out of 10,000,000 sets: target under 16 MB: %s\n",
              printUnder ? "met" : "NOT MET");
  return allUnder && printUnder ? 0 : 1;
}
