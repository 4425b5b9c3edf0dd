// The README's examples, read from the README itself and run with the
// programs of the master disk. A block of "$ command" lines is a session:
// each command runs after the one before it in the same folder and must
// print what the lines under it show (standard error first) and end with 0,
// or with 1 where it says something on standard error. A block of bare
// "zelpo ..." lines shows commands alone: each must end with 0 and say
// nothing on standard error. Every block starts in a folder of its own, set
// up as the README says its examples ran: a pool of 49, six drawn, the list
// of 12 sets its "zelpo export" shows and the files its "cat" lines show, or
// the list the paragraph before the block names.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "program_run.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct Example {
  int line = 0;         // in the README, from 1
  std::string command;  // a shell line
  std::string shown;    // the lines under it, for a session
};

struct Block {
  bool session = false;
  std::vector<Example> examples;
  std::string preface;  // the paragraph before it, its lines joined
};

// Lines without their trailing blank lines.
std::string Joined(std::vector<std::string> lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The indented blocks that run zelpo.
std::vector<Block> ReadmeBlocks() {
  std::istringstream readme(ReadBytes(fs::path(SOURCE_DIR) / "README.md"));
  std::vector<std::pair<int, std::string>> lines;
  std::string text;
  for (int number = 1; std::getline(readme, text); ++number) lines.emplace_back(number, text);
  std::vector<Block> blocks;
  std::string paragraph;
  bool paragraphEnded = false;
  for (std::size_t i = 0; i < lines.size();) {
    if (!lines[i].second.starts_with("    ")) {
      if (lines[i].second.empty()) {
        paragraphEnded = true;
      } else {
        paragraph = (paragraphEnded ? "" : paragraph + " ") + lines[i].second;
        paragraphEnded = false;
      }
      ++i;
      continue;
    }
    // The block runs on over blank lines to the next line that is not indented.
    std::vector<std::pair<int, std::string>> block;
    for (; i < lines.size() && (lines[i].second.empty() || lines[i].second.starts_with("    "));
         ++i) {
      block.emplace_back(lines[i].first, lines[i].second.empty() ? "" : lines[i].second.substr(4));
    }
    Block found;
    found.preface = paragraph;
    for (const auto& [number, line] : block) found.session |= line.starts_with("$ ");
    std::vector<std::string> shown;
    for (const auto& [number, line] : block) {
      if (found.session && line.starts_with("$ ")) {
        if (!found.examples.empty()) found.examples.back().shown = Joined(shown);
        shown.clear();
        found.examples.push_back({number, line.substr(2), ""});
      } else if (found.session) {
        shown.push_back(line);
      } else if (line.starts_with("zelpo ")) {
        found.examples.push_back({number, line, ""});
      }
    }
    if (found.session) found.examples.back().shown = Joined(shown);
    bool runsZelpo = false;
    for (const Example& example : found.examples)
      runsZelpo |= example.command.find("zelpo ") != std::string::npos;
    if (runsZelpo) blocks.push_back(std::move(found));
  }
  return blocks;
}

// The list a paragraph names as "20 of the 924 sets of 6 out of the hot set
// 3 7 12 ...": the generator's every d-th combination of the hot set from the
// first, d the whole part of 924 / 20, as the README explains it; as the
// text of a list file. Empty when the paragraph names none.
std::string ListTheTextNames(const std::string& paragraph) {
  std::smatch named;
  if (!std::regex_search(paragraph, named,
                         std::regex("(\\d+) of the (\\d+) sets of (\\d) out of the hot set "
                                    "([0-9 ]+[0-9])")))
    return {};
  const int wanted = std::stoi(named[1]), every = std::stoi(named[2]) / wanted;
  const std::size_t size = static_cast<std::size_t>(std::stoi(named[3]));
  std::vector<int> hot;
  std::istringstream numbers(named[4]);
  for (int n; numbers >> n;) hot.push_back(n);
  // The places in the hot set of the combination of each rank, in order.
  std::vector<std::size_t> at(size);
  for (std::size_t k = 0; k < size; ++k) at[k] = k;
  std::vector<std::string> sets;
  for (int rank = 1; static_cast<int>(sets.size()) < wanted; ++rank) {
    if (rank % every == 0) {
      std::vector<int> set;
      for (const std::size_t k : at) set.push_back(hot[k]);
      sets.push_back(SetLine(set));
    }
    std::size_t k = size;
    while (k > 0 && at[k - 1] == hot.size() - size + k - 1) --k;
    if (k == 0) break;
    ++at[k - 1];
    for (; k < size; ++k) at[k] = at[k - 1] + 1;
  }
  return ListText("Wheeling a list the README names.", PoolLine(hot), "", sets);
}

// The folder a block starts in.
void SetUpFolder(const fs::path& dir, const std::vector<Block>& blocks, const Block& block) {
  WriteBytes(dir / "zlp.dat", kSettings49);
  for (const Block& any : blocks) {
    for (const Example& example : any.examples) {
      if (example.command == "zelpo export") {
        // The CSV's rows after its header are the sets of the list.
        std::istringstream rows(example.shown);
        std::string row;
        std::getline(rows, row);
        std::vector<std::string> sets;
        while (std::getline(rows, row)) {
          std::vector<int> numbers;
          std::istringstream fields(row);
          for (std::string field; std::getline(fields, field, ',');)
            numbers.push_back(std::stoi(field));
          sets.push_back(SetLine(numbers));
        }
        WriteBytes(dir / "DRW-SIX.DAT",
                   ListText("Wheeling 12 out of 210 possible sets of 6 numbers.",
                            PoolLine({3, 7, 9, 12, 15, 21, 26, 30, 33, 41}), "", sets));
      } else if (example.command.starts_with("cat ")) {
        WriteBytes(dir / example.command.substr(4), example.shown);
      }
    }
  }
  if (const std::string list = ListTheTextNames(block.preface); !list.empty())
    WriteBytes(dir / "DRW-SIX.DAT", list);
}

// "Time: 2.0 s." is the one figure that varies with the machine's load; the
// run is timed against its --seconds in the tests of make.
std::string WithoutTime(const std::string& text) {
  return std::regex_replace(text, std::regex("Time: [0-9.]+ s\\."), "Time: (the time) s.");
}

// A run shown with no output is shortened to a second of search: it shows
// only that the command works.
std::string Shortened(std::string command) {
  if (!command.starts_with("zelpo make ")) return command;
  const std::regex seconds(" --seconds [0-9.]+");
  return std::regex_search(command, seconds) ? std::regex_replace(command, seconds, " --seconds 1")
                                             : command + " --seconds 1";
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

ProgramRun RunLine(const std::string& command, const fs::path& dir) {
  return RunProgram("/bin/sh", {"-c", command}, dir,
                    {.seconds = 60,
                     .environment = {"PATH=" DISK_DIR ":/usr/bin:/bin", "LC_ALL=C.UTF-8"},
                     .realClock = true});
}

TEST(ReadmeExamples, EveryZelpoLineRunsWithTheStatusAndOutputItShows) {
  const std::vector<Block> blocks = ReadmeBlocks();
  int sessions = 0, commands = 0;
  for (const Block& block : blocks) {
    ScratchDir dir;
    SetUpFolder(dir.Path(), blocks, block);
    for (const Example& example : block.examples) {
      SCOPED_TRACE("README.md:" + std::to_string(example.line) + ": " + example.command);
      if (block.session) {
        ++sessions;
        const ProgramRun run = RunLine(example.command, dir.Path());
        EXPECT_EQ(run.status, run.err.empty() ? 0 : 1) << run.err;
        // A README shows no carriage return, as head shows a list's lines.
        const std::string said = WithoutCarriageReturns(run.err + run.out);
        EXPECT_EQ(WithoutTime(said), WithoutTime(example.shown));
      } else {
        ++commands;
        const ProgramRun run = RunLine(Shortened(example.command), dir.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
      }
    }
  }
  // The examples of the command line and of make, as the README has them.
  EXPECT_GE(sessions, 12);
  EXPECT_GE(commands, 3);
}

}  // namespace
