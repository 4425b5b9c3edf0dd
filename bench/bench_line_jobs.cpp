// The command line's jobs that read and write lines (export, check, history,
// import), each run as zelpo and as a streaming program written for the
// purpose, in turns: both outputs compared byte for byte, the shortest time
// of each, the ratio and the peak memory of each process.
//   bench_line_jobs [--sets N] [--draws N] [--rounds N] [JOB...]
// The sizes are small by default; 10000000 sets or 1000000 draws by hand.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/list_file.h"

namespace {

constexpr int kPool = 49;
constexpr int kDraw = 6;
const int kDrawn[] = {3, 11, 17, 25, 38, 44};

// ---- the baselines' machinery: blocks in, one buffer out ----

// The file read 1 MiB at a time, each whole line handed over in place
// (without its line end); the last line may lack one.
template <typename OnLine>
bool EachLine(const char* file, OnLine&& onLine) {
  const int fd = ::open(file, O_RDONLY);
  if (fd < 0) return false;
  std::vector<char> buffer((1 << 20) + 65536);
  std::size_t kept = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data() + kept, buffer.size() - kept);
    if (got < 0) return ::close(fd), false;
    const std::size_t end = kept + static_cast<std::size_t>(got);
    std::size_t at = 0;
    while (at < end) {
      const void* newline = std::memchr(buffer.data() + at, '\n', end - at);
      if (newline == nullptr) break;
      const std::size_t stop =
          static_cast<std::size_t>(static_cast<const char*>(newline) - buffer.data());
      if (!onLine(std::string_view(buffer.data() + at, stop - at))) return ::close(fd), false;
      at = stop + 1;
    }
    if (got == 0) {
      if (at < end && !onLine(std::string_view(buffer.data() + at, end - at))) {
        return ::close(fd), false;
      }
      break;
    }
    std::memmove(buffer.data(), buffer.data() + at, end - at);
    kept = end - at;
  }
  ::close(fd);
  return true;
}

class Out {
 public:
  explicit Out(int fd) : fd_(fd), bytes_((1 << 20) + 4096) {}
  ~Out() { Flush(); }
  char* Room() { return bytes_.data() + used_; }
  void Took(char* end) {
    used_ = static_cast<std::size_t>(end - bytes_.data());
    if (used_ >= (1 << 20)) Flush();
  }
  void Put(std::string_view text) {
    char* at = Room();
    std::memcpy(at, text.data(), text.size());
    Took(at + text.size());
  }
  void Flush() {
    for (std::size_t at = 0; at < used_;) {
      const ssize_t wrote = ::write(fd_, bytes_.data() + at, used_ - at);
      if (wrote <= 0) std::exit(1);
      at += static_cast<std::size_t>(wrote);
    }
    used_ = 0;
  }

 private:
  int fd_;
  std::vector<char> bytes_;
  std::size_t used_ = 0;
};

char* PutNumber(char* at, std::uint64_t n) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

// A set line of the list, "  3 11 17" in quotes: its numbers, false for any
// other line, a number outside the pool, a repeat or too many.
struct ParsedSet {
  std::uint8_t numbers[8];
  int size = 0;
  std::uint64_t low = 0, high = 0;
};

bool ParseSetLine(std::string_view line, ParsedSet& set) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return false;
  set.size = 0;
  set.low = set.high = 0;
  unsigned value = 0;
  bool inNumber = false;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') {
      value = value * 10 + static_cast<unsigned>(c - '0');
      inNumber = true;
      if (value > kPool) return false;
      continue;
    }
    if (c != ' ' && c != '"') return false;
    if (inNumber) {
      if (value == 0 || set.size == kDraw) return false;
      const unsigned bit = value - 1;
      std::uint64_t& word = bit < 64 ? set.low : set.high;
      if ((word >> (bit % 64)) & 1) return false;
      word |= std::uint64_t{1} << (bit % 64);
      set.numbers[set.size++] = static_cast<std::uint8_t>(value);
    }
    value = 0;
    inNumber = false;
  }
  return set.size > 0;
}

// Every set of the list after its three header lines; false for a bad line.
template <typename OnSet>
bool EachSet(const char* file, OnSet&& onSet) {
  long line = 0;
  ParsedSet set;
  return EachLine(file, [&](std::string_view text) {
    if (++line <= 3) return true;
    if (!ParseSetLine(text, set)) return false;
    onSet(set);
    return true;
  });
}

int BaselineExport(const char* file, bool json) {
  int width = 0;
  long sets = 0;
  if (!EachSet(file,
               [&](const ParsedSet& set) {
                 width = std::max(width, set.size);
                 ++sets;
               }) ||
      sets == 0) {
    return 1;
  }
  Out out(1);
  bool ok = false;
  if (json) {
    out.Put("{\"pool\":49,\"draw\":6,\"sets\":[");
    bool first = true;
    ok = EachSet(file, [&](const ParsedSet& set) {
      char* at = out.Room();
      if (!first) *at++ = ',';
      first = false;
      *at++ = '[';
      for (int i = 0; i < set.size; ++i) {
        if (i > 0) *at++ = ',';
        at = PutNumber(at, set.numbers[i]);
      }
      *at++ = ']';
      out.Took(at);
    });
    out.Put("]}\n");
  } else {
    for (int i = 1; i <= width; ++i) out.Put((i > 1 ? ",n" : "n") + std::to_string(i));
    out.Put("\n");
    ok = EachSet(file, [&](const ParsedSet& set) {
      char* at = out.Room();
      for (int i = 0; i < width; ++i) {
        if (i > 0) *at++ = ',';
        if (i < set.size) at = PutNumber(at, set.numbers[i]);
      }
      *at++ = '\n';
      out.Took(at);
    });
  }
  return ok ? 0 : 1;
}

// "1,000,000" as the program writes a count.
std::string Grouped(long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

__attribute__((target("popcnt"))) int BaselineCheck(const char* file) {
  std::uint64_t low = 0, high = 0;
  for (const int n : kDrawn) (n <= 64 ? low : high) |= std::uint64_t{1} << ((n - 1) % 64);
  long tally[8] = {};
  long sets = 0;
  if (!EachSet(file,
               [&](const ParsedSet& set) {
                 ++tally[std::popcount(set.low & low) + std::popcount(set.high & high)];
                 ++sets;
               }) ||
      sets == 0) {
    return 1;
  }
  std::string name = std::filesystem::path(file).filename().string();
  std::printf("Draw 3 11 17 25 38 44 against %s sets of %s\n\n", Grouped(sets).c_str(),
              name.c_str());
  int width = 6;
  for (int level = 2; level <= 7; ++level) {
    width = std::max(width, static_cast<int>(std::to_string(tally[level]).size()) + 2);
  }
  std::printf("%-15s", "Numbers matched");
  for (int level = 2; level <= 7; ++level) std::printf("%*d", width, level);
  std::printf("\n%-15s", "Sets");
  for (int level = 2; level <= 7; ++level) std::printf("%*ld", width, tally[level]);
  std::printf("\n");
  return 0;
}

// ---- the fixtures ----

std::vector<int> RandomDraw(std::mt19937& random) {
  std::vector<int> numbers;
  bool taken[kPool + 1] = {};
  while (static_cast<int>(numbers.size()) < kDraw) {
    const int n = 1 + static_cast<int>(random() % kPool);
    if (!taken[n]) {
      taken[n] = true;
      numbers.push_back(n);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// A list as the generation writes it.
void WriteList(const std::filesystem::path& path, long sets) {
  ListWriter writer(path);
  writer.WriteQuoted(" Wheeling  49 numbers");
  writer.WriteQuoted("POOL:   1  2  3");
  writer.WriteEmpty();
  std::mt19937 random(7);
  char line[32];
  for (long i = 0; i < sets; ++i) {
    int length = 0;
    for (const int n : RandomDraw(random)) length += std::snprintf(line + length, 8, "%3d", n);
    writer.WriteQuoted(std::string_view(line, static_cast<std::size_t>(length)));
  }
  if (!writer.Commit()) std::exit(1);
}

// ---- the runs ----

struct Run {
  double seconds = -1;
  long peakKilobytes = 0;
};

// The command with its output into a file; its wall time and peak memory.
Run RunProcess(const std::vector<std::string>& words, const std::filesystem::path& output) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Run run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    run.peakKilobytes = usage.ru_maxrss;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::ifstream one(a, std::ios::binary), two(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(one), {}, std::istreambuf_iterator<char>(two),
                    {});
}

struct Job {
  std::string name;
  std::string size;
  std::vector<std::string> ours;
  std::vector<std::string> baseline;
};

void Compare(const Job& job, int rounds, const std::filesystem::path& folder) {
  const auto ourOutput = folder / "ours.out", baseOutput = folder / "baseline.out";
  Run best{1e9, 0}, bestBase{1e9, 0};
  for (int round = 0; round < rounds; ++round) {
    const Run base = RunProcess(job.baseline, baseOutput);
    const Run our = RunProcess(job.ours, ourOutput);
    if (base.seconds < 0 || our.seconds < 0) {
      std::printf("%-22s %-14s failed (%s)\n", job.name.c_str(), job.size.c_str(),
                  our.seconds < 0 ? "zelpo" : "baseline");
      return;
    }
    best.seconds = std::min(best.seconds, our.seconds);
    bestBase.seconds = std::min(bestBase.seconds, base.seconds);
    best.peakKilobytes = std::max(best.peakKilobytes, our.peakKilobytes);
    bestBase.peakKilobytes = std::max(bestBase.peakKilobytes, base.peakKilobytes);
  }
  const bool same = SameBytes(ourOutput, baseOutput);
  std::printf("%-22s %-14s zelpo %8.3f s %7.1f MB   baseline %8.3f s %7.1f MB   ratio %5.2f%s\n",
              job.name.c_str(), job.size.c_str(), best.seconds,
              static_cast<double>(best.peakKilobytes) / 1024, bestBase.seconds,
              static_cast<double>(bestBase.peakKilobytes) / 1024, best.seconds / bestBase.seconds,
              same ? "" : "   OUTPUTS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The baselines as processes of their own, so that their memory is their own.
  if (args.size() >= 3 && args[0] == "--baseline") {
    const std::string& job = args[1];
    const char* file = argv[3];
    if (job == "export-csv") return BaselineExport(file, false);
    if (job == "export-json") return BaselineExport(file, true);
    if (job == "check") return BaselineCheck(file);
    return 2;
  }
  long sets = 100'000;
  int rounds = 5;
  std::vector<std::string> wanted;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sets" && i + 1 < args.size()) {
      sets = std::stol(args[++i]);
    } else if (args[i] == "--rounds" && i + 1 < args.size()) {
      rounds = std::stoi(args[++i]);
    } else {
      wanted.push_back(args[i]);
    }
  }
  const auto folder =
      std::filesystem::temp_directory_path() / ("bench-line-jobs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string list = (folder / "sets.dat").string();
  WriteList(list, sets);
  const std::string self = argv[0];
  const std::string setSize = std::to_string(sets) + " sets";
  const std::vector<std::string> fromList = {"--list", list, "--pool", "49", "--draw", "6"};
  auto zelpo = [&](std::vector<std::string> words) {
    words.insert(words.begin(), ZELPO_BINARY);
    words.insert(words.end(), fromList.begin(), fromList.end());
    return words;
  };
  std::vector<Job> jobs = {
      {"export --csv",
       setSize,
       zelpo({"export", "--csv"}),
       {self, "--baseline", "export-csv", list}},
      {"export --json",
       setSize,
       zelpo({"export", "--json"}),
       {self, "--baseline", "export-json", list}},
      {"check",
       setSize,
       zelpo({"check", "3", "11", "17", "25", "38", "44"}),
       {self, "--baseline", "check", list}},
  };
  std::printf("shortest of %d runs in turn, each a process of its own\n", rounds);
  for (const Job& job : jobs) {
    if (wanted.empty() ||
        std::find(wanted.begin(), wanted.end(), job.baseline[2]) != wanted.end()) {
      Compare(job, rounds, folder);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
