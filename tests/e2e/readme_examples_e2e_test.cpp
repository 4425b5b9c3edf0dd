// The README's examples, read from the README itself and run with the
// programs of the master disk. A block of "$ command" lines is a session:
// each command runs after the one before it in the same folder and must
// print what the lines under it show (standard error first) and end with 0,
// or with 1 where it says something on standard error. A block of bare
// "zelpo ..." lines shows commands alone: each must end with 0 and say
// nothing on standard error. Every block starts in a folder of its own, set
// up as the README says its examples ran: a pool of 49, six drawn, the list
// of 12 sets its "zelpo export" shows and the files its "cat" lines show.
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
  for (std::size_t i = 0; i < lines.size();) {
    if (!lines[i].second.starts_with("    ")) {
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

// The folder every block starts in.
void SetUpFolder(const fs::path& dir, const std::vector<Block>& blocks) {
  WriteBytes(dir / "zlp.dat", kSettings49);
  for (const Block& block : blocks) {
    for (const Example& example : block.examples) {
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
    SetUpFolder(dir.Path(), blocks);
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
