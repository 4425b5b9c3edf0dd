#include "main/settings_file.h"

#include <gtest/gtest.h>

#include "test_machine.h"

TEST(SettingsFields, ParseAsThePcReadsThem) {
  struct Case {
    std::string content;
    std::array<std::string, 6> fields;
  } cases[] = {
      {"\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", {" 49", " 6", "", " 1", "", ""}},
      {"\"0\",\"6\",\"a,b\",\" 1\",\"x\",\"y\"\r\n", {"0", "6", "a,b", " 1", "x", "y"}},
      {"\" 49\",\" 6\"\r\n", {" 49", " 6", "", "", "", ""}},
      {"  49 , 6 ,,1\r\n", {"49", "6", "", "1", "", ""}},
      {"\"1\"\r\n\"2\"\n\"3\",\"4\"\r\"5\",\"6\"", {"1", "2", "3", "4", "5", "6"}},
      {"\"7\"junk,\"8", {"7", "8", "", "", "", ""}},
      {"", {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettingsFields(c.content), c.fields) << c.content;
}

TEST(SettingsFields, FormatQuotesEveryField) {
  const std::string line = FormatSettingsFields({" 49", " 6", "", " 1", "", ""});
  EXPECT_EQ(line, "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n");
  EXPECT_EQ(line.size(), 26u);
  const std::string reserved = FormatSettingsFields({"0", "6", "a,b", " 1", "", "z"});
  EXPECT_EQ(ParseSettingsFields(reserved)[2], "a,b");
}

TEST(SettingsFields, ReplaceFileAtomicallyLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir.Path() / "zlp.dat";
  ASSERT_TRUE(ReplaceFileAtomically(file, "one"));
  ASSERT_TRUE(ReplaceFileAtomically(file, "two"));
  std::ifstream in(file);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "two");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_FALSE(ReplaceFileAtomically(dir.Path() / "missing-dir" / "zlp.dat", "x"));
}
