#include "commands/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "commands/json_writer.h"
#include "files/set_numbers.h"

TEST(JsonWriter, KeepsCommasAndNestingAndEscapesText) {
  std::ostringstream out;
  {
    JsonWriter json(out);
    json.BeginObject().Key("pool").Value(49).Key("sets").BeginArray();
    json.Array(std::vector<int>{1, 2}).Array(std::vector<int>{});
    json.EndArray().Key("date").Null().Key("name").Value("a\"b\\c\n");
    json.Key("share").Value(0.5).Key("none").Value(1.0 / 0.0).EndObject();
  }
  EXPECT_EQ(out.str(),
            "{\"pool\":49,\"sets\":[[1,2],[]],\"date\":null,\"name\":\"a\\\"b\\\\c\\u000a\","
            "\"share\":0.5,\"none\":null}\n");
}

// Lines in the three-character fields the program writes, read field by
// field, and every other line, read character by character, give the same.
TEST(SetLine, ReadsTheNumbersOfALineAndNamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* numbers;  // the numbers read on success
    const char* error;    // the start of the message, or "" for none
  };
  const Case cases[] = {
      {"  1  2 13 24 35 49", "1 2 13 24 35 49", ""},
      {" 49 07 30", "49 7 30", ""},
      {"  1\t 2", "1 2", ""},
      {"\t7 8   9", "7 8 9", ""},
      {"", "", "no numbers are given"},
      {"   ", "", "no numbers are given"},
      {"  1  2 50", "", "50 is outside 1..49"},
      {"  0  2", "", "0 is outside"},
      {"  1  2  0", "", "0 is outside"},
      {"123", "", "123 is outside"},
      {"  1  x", "", "\"x\" is not a whole number"},
      {"  1 5x", "", "\"5x\" is not a whole number"},
      {"  1 -2", "", "\"-2\""},
      {"  1 2.5", "", "\"2.5\""},
      {"  1,2", "", "\"1,2\""},
      {"  3  3", "", "3 is given twice"},
      {"1 2 3 4 5 6 7", "", "7 is one number too many: a set has at most 6"},
      {"  1  2  3  4  5  6  7", "", "7 is one number too many"},
      {"99999999999999999999", "", "99999999999999999999 is outside"},
  };
  SetLineReader reader(49, 6);
  for (const Case& c : cases) {
    const Outcome<LotterySet> set = reader.Read(c.text);
    EXPECT_EQ(set.Reason().substr(0, std::string(c.error).size()), c.error) << c.text;
    // The quick reading takes a line only where the careful one takes it the same.
    if (const std::optional<LotterySet> quick = ReadSetInProgramLayout(c.text, 49, 6)) {
      ASSERT_TRUE(set) << c.text;
      EXPECT_TRUE(std::ranges::equal(quick->View(), set->View())) << c.text;
    }
    if (*c.error == '\0') {
      ASSERT_TRUE(set) << c.text;
      std::string numbers;
      for (const uint8_t n : set->View())
        numbers += (numbers.empty() ? "" : " ") + std::to_string(n);
      EXPECT_EQ(numbers, c.numbers) << c.text;
    }
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndUnknownWordsAreRefused) {
  struct Case {
    std::vector<const char*> args;
    int status;
    const char* out;  // a text standard output must hold ("" = empty)
    const char* err;  // a text standard error must hold ("" = empty)
  };
  const Case cases[] = {
      {{"zelpo", "--version"}, 0, "zelpo 2.8\n", ""},
      {{"zelpo", "--help"}, 0, "report", ""},
      {{"zelpo", "help", "report"}, 0, "zelpo report", ""},
      {{"zelpo", "report", "--help"}, 0, "zelpo report", ""},
      {{"zelpo", "bogus"}, 2, "", "Usage: zelpo"},
      {{"zelpo", "--bogus"}, 2, "", "Usage: zelpo"},
      {{"zelpo", "help", "bogus"}, 2, "", "no subcommand \"bogus\""},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(static_cast<int>(c.args.size()), c.args.data(), out, err), c.status)
        << c.args[1];
    EXPECT_NE(out.str().find(c.out), std::string::npos) << c.args[1] << ": " << out.str();
    EXPECT_NE(err.str().find(c.err), std::string::npos) << c.args[1] << ": " << err.str();
    if (*c.out == '\0') {
      EXPECT_EQ(out.str(), "");
    }
    if (*c.err == '\0') {
      EXPECT_EQ(err.str(), "");
    }
  }
}

TEST(CommandLine, EveryHelpTellsTheExitStatusesOnce) {
  std::vector<std::vector<const char*>> asked = {{"zelpo", "--help"}, {"zelpo", "help", "help"}};
  for (const SubcommandEntry& entry : kSubcommands) {
    asked.push_back({"zelpo", "help", entry.name});
    asked.push_back({"zelpo", entry.name, "--help"});
  }
  for (const std::vector<const char*>& args : asked) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(static_cast<int>(args.size()), args.data(), out, err), 0);
    const std::string help = out.str();
    const std::size_t first = help.find("Exit status:");
    ASSERT_NE(first, std::string::npos) << args[1] << " " << args.back();
    EXPECT_EQ(help.find("Exit status:", first + 1), std::string::npos)
        << args[1] << " " << args.back() << ":\n"
        << help;
  }
}
