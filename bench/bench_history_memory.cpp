// Peak memory of zelpo history over 100,000, 1,000,000 and 10,000,000 past
// draws, as text and as JSON, against a process that only reads the same
// file line by line. Every figure comes from a fresh process (this program
// started again with --child): its peak resident set as the kernel reports
// it when the child has ended.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "child_peak.h"
#include "commands/command_line.h"

namespace {

constexpr const char* kProgram = "bench_history_memory";

constexpr long kTargetKilobytes = 64 * 1024;
const long kDrawCounts[] = {100'000, 1'000'000, 10'000'000};

// A results file as an operator publishes it, and a list of 100 sets.
void WriteFiles(const std::filesystem::path& folder, long draws) {
  std::mt19937 random(5);
  const auto six = [&random] {
    std::string text;
    bool taken[50] = {};
    for (int count = 0; count < 6;) {
      const int n = 1 + static_cast<int>(random() % 49);
      if (taken[n]) continue;
      taken[n] = true;
      text += "," + std::to_string(n);
      ++count;
    }
    return text;
  };
  std::ofstream results(folder / "results.csv", std::ios::binary);
  results << "Draw,Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n";
  for (long d = 1; d <= draws; ++d) {
    results << d << ",2024-01-" << (1 + d % 28) << six() << ",7\n";
  }
  std::ofstream list(folder / "list.dat", std::ios::binary);
  list << "\"Wheeling 100 sets\"\r\n\"POOL:  1 \"\r\n\r\n";
  for (int s = 0; s < 100; ++s) {
    std::string set = six();
    for (char& c : set) c = c == ',' ? ' ' : c;
    list << '"' << set << "\"\r\n";
  }
}

int ChildHistory(const std::filesystem::path& folder, bool json) {
  const std::string list = (folder / "list.dat").string();
  const std::string results = (folder / "results.csv").string();
  std::vector<const char*> argv = {"zelpo",  "history", "--list", list.c_str(),
                                   "--pool", "49",      "--draw", "6"};
  if (json) argv.push_back("--json");
  argv.push_back(results.c_str());
  std::ofstream out("/dev/null");
  std::ofstream err("/dev/null");
  return RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
}

// The least a reader of the file must do: every line read once.
int ChildRead(const std::filesystem::path& folder) {
  std::ifstream in(folder / "results.csv", std::ios::binary);
  std::string line;
  long lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines > 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
    const std::string what = argv[2];
    if (what == "text" || what == "json") return ChildHistory(argv[3], what == "json");
    if (what == "read") return ChildRead(argv[3]);
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-bench-history-XXXXXX");
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) return 1;
  const std::filesystem::path folder = made;

  std::printf(
      "Peak resident memory of a fresh process (ru_maxrss) running zelpo history\n"
      "against a list of 100 sets, ours against a process of the same program that\n"
      "only reads the results file line by line:\n\n");
  std::printf("%-12s | %9s | %9s | %9s\n", "draws", "text", "--json", "baseline");
  bool allUnder = true;
  for (const long draws : kDrawCounts) {
    WriteFiles(folder, draws);
    const long text = PeakOfChild(kProgram, {"text", folder.string()});
    const long json = PeakOfChild(kProgram, {"json", folder.string()});
    const long read = PeakOfChild(kProgram, {"read", folder.string()});
    allUnder =
        allUnder && text >= 0 && json >= 0 && text < kTargetKilobytes && json < kTargetKilobytes;
    std::printf("%-12ld | %9s | %9s | %9s\n", draws, Megabytes(text).c_str(),
                Megabytes(json).c_str(), Megabytes(read).c_str());
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::printf("\nTarget under 64 MB at every size, with --json or without: %s\n",
              allUnder ? "met" : "NOT MET");
  return allUnder ? 0 : 1;
}
