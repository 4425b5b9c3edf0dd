// The completion script made from a command line of the test's own: what it
// takes for a file, and what it leaves to the user.
#include "commands/shell_completion.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "bash_completion_driver.h"
#include "temp_dir.h"

namespace {

TEST(ShellCompletion, FilesAreOfferedWhereTheValueIsAFileByNameOrByItsCheck) {
  CLI::App zelpo("test", "zelpo");
  std::string text;
  bool all = false;
  CLI::App* read = zelpo.add_subcommand("read", "");
  read->add_option("source", text, "")->check(CLI::ExistingFile);
  read->add_option("--from", text, "")->type_name("FILE");
  read->add_option("--to", text, "")->check(CLI::NonexistentPath);
  read->add_option("--name", text, "");
  read->add_flag("--all", all, "");
  read->add_option("--secret", text, "")->group("");
  CLI::App* count = zelpo.add_subcommand("count", "");
  count->add_option("numbers", text, "");

  TempDir dir;
  std::ofstream(dir / "results.csv") << "";
  std::ofstream(dir / "rules.txt") << "";
  std::ofstream(dir / "two\nlines.txt") << "";
  std::ofstream(dir / ".hidden") << "";
  const std::filesystem::path script = dir / "completion";
  std::ofstream(script) << BashCompletionScript(zelpo);

  const std::vector<std::string> files = {".hidden", "completion", "results.csv", "rules.txt",
                                          "two\nlines.txt"};
  const CompletionCase cases[] = {
      {{"zelpo", ""}, {"--help", "count", "read"}},
      {{"zelpo", "read", "r"}, {"results.csv", "rules.txt"}},
      {{"zelpo", "read", "--from", ""}, files},
      {{"zelpo", "read", "--to", "ru"}, {"rules.txt"}},
      // A name holding a newline is one offer; names starting with a dot only
      // where the word starts with one, "." and ".." never.
      {{"zelpo", "read", "--to", "tw"}, {"two\nlines.txt"}},
      {{"zelpo", "read", "--to", "."}, {".hidden"}},
      {{"zelpo", "read", "--all", "re"}, {"results.csv"}},
      {{"zelpo", "read", "--name", "r"}, {}},
      {{"zelpo", "read", "--"}, {"--all", "--from", "--help", "--name", "--to"}},
      {{"zelpo", "count", "r"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompletionOffers(script, c.line, dir.Path()), c.offers) << LineOfWords(c.line);
  }
}

}  // namespace
