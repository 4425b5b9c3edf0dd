// The bash completion the build asked of zelpo, driven as bash drives it, on
// zelpo's own command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bash_completion_driver.h"
#include "commands/command_line.h"
#include "scratch_dir.h"

namespace {

const std::string kCompletionScript = BUILD_DIR "/completion/zelpo";

std::vector<std::string> Offers(const std::vector<std::string>& words,
                                const std::filesystem::path& dir) {
  return CompletionOffers(kCompletionScript, words, dir);
}

class Completion : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir / "DRW-SIX.DAT", "");
    WriteBytes(dir / "my list.txt", "");
    WriteBytes(dir / "two\nlines.txt", "");
    std::filesystem::create_directory(dir / "old");
  }
  ScratchDir dir;
};

TEST_F(Completion, OffersWhatTheLineAsksFor) {
  const std::vector<std::string> files = {"DRW-SIX.DAT", "my list.txt", "old", "two\nlines.txt"};
  const CompletionCase cases[] = {
      {{"zelpo", "re"}, {"report"}},
      {{"zelpo", "--v"}, {"--version"}},
      {{"zelpo", "help", "ma"}, {"make"}},
      {{"zelpo", "check", "--js"}, {"--json"}},
      {{"zelpo", "report", "--max"}, {"--max-holes"}},
      // File names after every option that names a file, with a blank in one.
      {{"zelpo", "report", "--list", ""}, files},
      {{"zelpo", "report", "--html", "m"}, {"my list.txt"}},
      {{"zelpo", "check", "--list", "m"}, {"my list.txt"}},
      {{"zelpo", "history", "--list", "m"}, {"my list.txt"}},
      {{"zelpo", "history", "--html", ""}, files},
      {{"zelpo", "history", "results.csv", "--html", "o"}, {"old"}},
      {{"zelpo", "export", "--list", "m"}, {"my list.txt"}},
      {{"zelpo", "import", "--list", "m"}, {"my list.txt"}},
      {{"zelpo", "make", "--hot", "1-20", "--list", "m"}, {"my list.txt"}},
      {{"zelpo", "export", "--list", "=", ""}, files},
      {{"zelpo", "export", "--list", "=", "D"}, {"DRW-SIX.DAT"}},
      // The file history reads, after options or none.
      {{"zelpo", "history", "--json", "D"}, {"DRW-SIX.DAT"}},
      {{"zelpo", "import", "D"}, {"DRW-SIX.DAT"}},
      {{"zelpo", "init", "o"}, {"old"}},
      // A name holding a newline is offered as one.
      {{"zelpo", "import", "tw"}, {"two\nlines.txt"}},
      // A value of another kind is the user's to type: no file names for it.
      {{"zelpo", "report", "--pool", ""}, {}},
      {{"zelpo", "report", "--pool", "=", ""}, {}},
      {{"zelpo", "check", "--at", "D"}, {}},
      // Nothing where nothing is asked for, or for what zelpo does not know.
      {{"zelpo", "check", "D"}, {}},
      {{"zelpo", "nosuch", ""}, {}},
      {{"zelpo", "report", "--nosuch"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Offers(c.line, dir.Path()), c.offers) << LineOfWords(c.line);
  }
}

// The long options a help text names.
std::set<std::string> LongOptions(const std::vector<std::string>& lines) {
  std::set<std::string> options;
  const std::regex option("(^|[ ,\\[])(--[a-z][a-z-]*)");
  for (const std::string& line : lines) {
    for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it)
      options.insert((*it)[2]);
  }
  return options;
}

// The completion follows the program: every subcommand of the table, and for
// each the options its own help lists, no more and no fewer.
TEST_F(Completion, OffersTheSubcommandsAndOptionsTheHelpLists) {
  std::vector<std::string> expected = {"--help", "--version", "help"};
  for (const SubcommandEntry& entry : kSubcommands) expected.emplace_back(entry.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Offers({"zelpo", ""}, dir.Path()), expected);

  for (const SubcommandEntry& entry : kSubcommands) {
    const std::set<std::string> help = LongOptions(
        NonEmptyLines(ShellOutput(std::string("'" ZELPO_BINARY "' help ") + entry.name)));
    ASSERT_FALSE(help.empty()) << entry.name;
    std::set<std::string> offered;
    for (const std::string& offer : Offers({"zelpo", entry.name, "--"}, dir.Path()))
      offered.insert(offer);
    EXPECT_EQ(offered, help) << entry.name;
  }
}

// File names after every option whose help names a file as its value, and
// after no option whose value is of another kind: read from each
// subcommand's own help, so that an option added later is held to it too.
TEST_F(Completion, OffersFileNamesAfterEveryOptionWhoseHelpNamesAFile) {
  const std::regex option("^  (--[a-z][a-z-]*) ([A-Z][A-Z:]*)\\b");
  int fileOptions = 0;
  for (const SubcommandEntry& entry : kSubcommands) {
    for (const std::string& line :
         NonEmptyLines(ShellOutput(std::string("'" ZELPO_BINARY "' help ") + entry.name))) {
      std::smatch found;
      if (!std::regex_search(line, found, option)) continue;
      const bool file = found[2] == "FILE";
      fileOptions += file ? 1 : 0;
      EXPECT_EQ(Offers({"zelpo", entry.name, found[1], "m"}, dir.Path()),
                file ? std::vector<std::string>{"my list.txt"} : std::vector<std::string>{})
          << entry.name << " " << found[1];
    }
  }
  // --list of six subcommands, --html of two.
  EXPECT_GE(fileOptions, 8);
}

}  // namespace
