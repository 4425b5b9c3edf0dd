#include "commands/command_line.h"

#include <gtest/gtest.h>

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
      {"", "", "holds no numbers"},
      {"   ", "", "holds no numbers"},
      {"  1  2 50", "", "holds 50, outside 1..49"},
      {"  0  2", "", "holds 0, outside"},
      {"  1  2  0", "", "holds 0, outside"},
      {"123", "", "holds 123, outside"},
      {"  1  x", "", "holds \"x\", which is not a whole number"},
      {"  1 5x", "", "holds \"5x\", which is not a whole number"},
      {"  1 -2", "", "holds \"-2\""},
      {"  1 2.5", "", "holds \"2.5\""},
      {"  3  3", "", "holds 3 twice"},
      {"1 2 3 4 5 6 7", "", "holds more than 6 numbers"},
      {"  1  2  3  4  5  6  7", "", "holds more than 6 numbers"},
      {"99999999999999999999", "", "holds 99999999999999999999, outside"},
  };
  for (const Case& c : cases) {
    LotterySet set;
    const std::string error = ReadSetLine(c.text, 49, 6, set);
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    if (*c.error == '\0') {
      std::string numbers;
      for (const uint8_t n : set.View())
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
