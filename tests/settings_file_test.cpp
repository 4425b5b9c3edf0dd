#include "files/settings_file.h"

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "main/state_settings.h"
#include "table_test.h"
#include "test_machine.h"

TEST(SettingsFields, ParseAsThePcReadsThem) {
  const TestCase<std::string, std::array<std::string, 6>> cases[] = {
      {"\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", {" 49", " 6", "", " 1", "", ""}},
      {"\"0\",\"6\",\"a,b\",\" 1\",\"x\",\"y\"\r\n", {"0", "6", "a,b", " 1", "x", "y"}},
      {"\" 49\",\" 6\"\r\n", {" 49", " 6", "", "", "", ""}},
      {"  49 , 6 ,,1\r\n", {"49", "6", "", "1", "", ""}},
      {"\"1\"\r\n\"2\"\n\"3\",\"4\"\r\"5\",\"6\"", {"1", "2", "3", "4", "5", "6"}},
      {"\"7\"junk,\"8", {"7", "8", "", "", "", ""}},
      {"", {"", "", "", "", "", ""}},
  };
  ExpectEachCase<std::string, std::array<std::string, 6>>(cases, ParseSettingsFields);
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

namespace {
ProgramState ReadFrom(const TempDir& dir, const std::string& content) {
  std::ofstream(dir.Path() / "zlp.dat", std::ios::binary) << content;
  ProgramState state;
  EXPECT_TRUE(ReadSettings(state, dir.Path())) << content;
  return state;
}
std::string FileText(const TempDir& dir) {
  std::ifstream in(dir.Path() / "zlp.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(Settings, ReadTakesEachFieldAndMendsWhatTheProgramNeverWrites) {
  struct Case {
    std::string content;
    int poolSize;
    std::string drawSizeText;
    int drawSize;
    int colorOn;
  } cases[] = {
      {"\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", 49, " 6", 6, 1},
      {"\"0\",\"6\",\"\",\" 1\",\"\",\"\"\r\n", 0, "6", 6, 1},  // the installer's file
      {"\" 80\",\" 5\",\"\",\" 0\",\"\",\"\"\r\n", 80, " 5", 5, 0},
      {"\" 30\",\"  7\",\"\",\" 2\",\"\",\"\"\r\n", 30, "  7", 7, 2},
      {"\" 49.6\",\" 6\",\"\",\" .6\",\"\",\"\"\r\n", 50, " 6", 6, 1},
      {"\" 29\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", 0, " 6", 6, 1},
      {"\" 81\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", 0, " 6", 6, 1},
      {"\"-49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", 0, " 6", 6, 1},
      {"\"abc\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n", 0, " 6", 6, 1},
      {"\" 1e9\",\" 6\",\"\",\" 1e9\",\"\",\"\"\r\n", 0, " 6", 6, 0},
      {"\" 49\",\" 8\",\"\",\" 1\",\"\",\"\"\r\n", 49, " 6", 6, 1},
      {"\" 49\",\" 6x\",\"\",\" 1\",\"\",\"\"\r\n", 49, " 6", 6, 1},
      {"\" 49\",\"\",\"\",\" 1\",\"\",\"\"\r\n", 49, " 6", 6, 1},
      {"\" 49\"\r\n", 49, " 6", 6, 0},  // fewer than six fields: the rest read as empty
      {"", 0, " 6", 6, 0},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const ProgramState state = ReadFrom(dir, c.content);
    EXPECT_EQ(state.poolSize, c.poolSize) << c.content;
    EXPECT_EQ(state.drawSizeText, c.drawSizeText) << c.content;
    EXPECT_EQ(state.drawSize, c.drawSize) << c.content;
    EXPECT_EQ(state.colorOn, c.colorOn) << c.content;
  }
}

TEST(Settings, WrittenBackByteForByte) {
  TempDir dir;
  ProgramState state;
  state.poolSize = 49;
  state.drawSizeText = " 6";
  state.colorOn = 1;
  ASSERT_TRUE(WriteSettings(state, dir.Path()));
  EXPECT_EQ(FileText(dir), "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n");
  EXPECT_EQ(FileText(dir).size(), 26u);

  // Reserved fields, commas and blanks inside the quotes included, and a draw
  // size without its blank come back unchanged.
  for (const std::string content : {"\" 49\",\"6\",\"a, b\",\" 0\",\" \",\"x,y,z\"\r\n",
                                    "\" 30\",\" 7\",\"\",\" 1\",\"\",\"\"\r\n"}) {
    const ProgramState read = ReadFrom(dir, content);
    ASSERT_TRUE(WriteSettings(read, dir.Path()));
    EXPECT_EQ(FileText(dir), content);
  }
}

TEST(Settings, MissingFileCannotBeRead) {
  TempDir dir;
  ProgramState state;
  EXPECT_FALSE(ReadSettings(state, dir.Path()));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "zlp.dat"));
}

TEST(Settings, AFullDiskLeavesTheOldFileIntact) {
  TempDir dir;
  const std::string old = "\" 49\",\" 6\",\"r\",\" 1\",\"\",\"\"\r\n";
  ProgramState state = ReadFrom(dir, old);
  state.poolSize = 55;
  {
    FileSizeLimit full;
    EXPECT_FALSE(WriteSettings(state, dir.Path()));
  }
  EXPECT_EQ(FileText(dir), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}
