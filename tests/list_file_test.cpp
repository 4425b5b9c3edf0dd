#include "files/list_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "files/list_header.h"
#include "table_test.h"
#include "test_machine.h"
#include "wheel/set_line.h"

TEST(ListFile, LineTextAsThePcReadsIt) {
  const TestCase<std::string, std::string> cases[] = {{"\"  3  7 12\"", "  3  7 12"},
                                                      {"", ""},
                                                      {"\"\"", ""},
                                                      {"  \"POOL:  \"  ", "POOL:  "},
                                                      {"plain, rest", "plain"},
                                                      {"\"unclosed", "unclosed"},
                                                      {"  x  ", "x"}};
  ExpectEachCase<std::string, std::string>(
      cases, [](const std::string& line) { return ListLineText(line); });
}

TEST(ListFile, SetPositionViews) {
  auto p = SetPositionViews("  3  7 12 15 30 41");
  EXPECT_EQ(p[0], "3");
  EXPECT_EQ(p[1], "7");
  EXPECT_EQ(p[5], "41");
  EXPECT_EQ(p[6], "");
  auto shortSet = SetPositionViews(" 12");
  EXPECT_EQ(shortSet[0], "12");
  for (int j = 1; j < 7; ++j) EXPECT_EQ(shortSet[static_cast<std::size_t>(j)], "");
}

TEST(ListFile, WriterReplacesOnlyOnCommit) {
  TempDir dir;
  const auto file = dir.Path() / kListFileName;
  {
    ListWriter writer(file);
    writer.WriteQuoted("old");
    ASSERT_TRUE(writer.Commit());
  }
  {
    ListWriter writer(file);
    writer.WriteQuoted("Wheeling");
    writer.WriteEmpty();
    // not committed: thrown away
  }
  ListReader reader(file);
  std::string text;
  ASSERT_TRUE(reader.ReadLine(text));
  EXPECT_EQ(text, "old");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(text));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ListFile, ReaderTakesCrLfLfAndAMissingLastLineEnd) {
  TempDir dir;
  const auto file = dir.Path() / kListFileName;
  std::ofstream(file, std::ios::binary) << "\"a\"\r\n\r\n\"b\"\n\"c\"";
  ListReader reader(file);
  std::vector<std::string> texts;
  std::string text;
  while (reader.ReadLine(text)) texts.push_back(text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "b", "c"}));
  ListReader missing(dir.Path() / "none");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_TRUE(missing.AtEnd());
}

TEST(ListFile, WriterReportsADirectoryItCannotWriteIn) {
  ListWriter writer("/nonexistent-dir/DRW-SIX.DAT");
  EXPECT_FALSE(writer.Ok());
  EXPECT_FALSE(writer.Commit());
  EXPECT_NE(writer.Error().find("/nonexistent-dir"), std::string::npos);
}

// Lines of every length, a long one among them, across several chunks of the
// writer's buffer: the file holds exactly what was written, in order.
TEST(ListFile, WriterKeepsEveryByteAcrossChunks) {
  TempDir dir;
  const auto file = dir.Path() / kListFileName;
  std::string expected;
  {
    ListWriter writer(file);
    for (int n = 0; expected.size() < 3'500'000; ++n) {
      const std::string text(static_cast<std::size_t>(n % 97 == 0 ? 5000 : n % 23),
                             static_cast<char>('a' + n % 26));
      if (n % 1000 == 7) {
        writer.WriteEmpty();
        expected += "\r\n";
      }
      if (n % 5 == 3 && text.size() <= 40) {
        // made in the writer's room, shorter than the room asked for
        char* room = writer.QuotedLineRoom(40);
        ASSERT_NE(room, nullptr);
        text.copy(room, text.size());
        writer.EndQuotedLine(text.size());
      } else {
        writer.WriteQuoted(text);
      }
      expected += "\"" + text + "\"\r\n";
    }
    ASSERT_TRUE(writer.Commit());
  }
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

TEST(ListFile, OnlyAPlainFileIsAList) {
  TempDir dir;
  const auto pipe = dir.Path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(ListReader(pipe).IsOpen()) << "a pipe would block the open";
  const auto device = dir.Path() / kListFileName;
  std::filesystem::create_symlink("/dev/zero", device);
  EXPECT_FALSE(ListReader(device).IsOpen()) << "a device would never end";
  EXPECT_FALSE(ListReader(dir.Path()).IsOpen()) << "a directory";
}

// A list in memory reads as the same list on disk, and a list longer than a
// short one's room (lines across its reads, one longer than it) reads whole.
TEST(ListFile, MemoryAndDiskReadTheSameLines) {
  const std::string longLine(6000, '7');
  std::string many;
  for (int i = 0; i < 900; ++i) many += "\" " + std::to_string(i) + "\"\r\n";
  for (const std::string& content : {std::string(), std::string("\"a\"\r\n\r\n\"b\"\n\"c\""),
                                     "\"x\"\r\n\"" + longLine + "\"\r\n\"y\"", many}) {
    TempDir dir;
    const auto file = dir.Path() / kListFileName;
    std::ofstream(file, std::ios::binary) << content;
    ListReader disk(file);
    ListReader memory = ListReader::FromMemory(content);
    ASSERT_TRUE(disk.IsOpen());
    ASSERT_TRUE(memory.IsOpen());
    std::vector<std::string> fromDisk, fromMemory;
    std::string text;
    while (disk.ReadLine(text)) fromDisk.push_back(text);
    while (memory.ReadLine(text)) fromMemory.push_back(text);
    EXPECT_EQ(fromMemory, fromDisk);
    std::vector<std::string> expected;
    std::size_t at = 0;
    while (at < content.size()) {
      std::size_t end = content.find('\n', at);
      if (end == std::string::npos) end = content.size();
      std::string line = content.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      expected.push_back(ListLineText(line));
      at = end + 1;
    }
    EXPECT_EQ(fromDisk, expected) << content.size();
  }
}

// A second reading starts again at the first line of the file that was
// opened, even when a new list has been put in its place meanwhile.
TEST(ListFile, RewindReadsTheOpenedFileAgain) {
  TempDir dir;
  const auto file = dir.Path() / kListFileName;
  std::ofstream(file, std::ios::binary) << "\"a\"\r\n\"b\"\r\n";
  ListReader disk(file);
  ListReader memory = ListReader::FromMemory("\"a\"\r\n\"b\"\r\n");
  for (ListReader* reader : {&disk, &memory}) {
    std::vector<std::string> first, second;
    std::string text;
    while (reader->ReadLine(text)) first.push_back(text);
    const auto replacement = dir.Path() / "new.dat";
    std::ofstream(replacement, std::ios::binary) << "\"x\"\r\n";
    std::filesystem::rename(replacement, file);
    ASSERT_TRUE(reader->Rewind());
    while (reader->ReadLine(text)) second.push_back(text);
    EXPECT_EQ(first, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(second, first);
  }
}

TEST(ListHeader, WrittenAsTheScreensWriteItAndReadBackExactlyOrAsThePcReadsIt) {
  TempDir dir;
  const auto file = dir.Path() / kListFileName;
  const std::vector<int16_t> hot = {3, 7, 12};
  const std::vector<int16_t> keys = {5, 0};
  for (const bool withKeys : {false, true}) {
    ListWriter writer(file);
    WriteListHeader(writer, WheelListHeader(5, 28, 6, withKeys ? 1 : 0, hot,
                                            withKeys ? std::span(keys) : std::span<int16_t>()));
    ASSERT_TRUE(writer.Commit());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "\"Wheeling  5 out of  28 possible sets of 6 numbers" +
                         std::string(withKeys ? " plus 1 keys.\"" : ".\"") +
                         "\r\n\"POOL:   3  7  12 \"\r\n" +
                         (withKeys ? "\"Key numbers are:  5\"\r\n" : "\r\n"));
    ListReader reader(file);
    const Outcome<ListHeaderLines> header = ReadListHeader(reader, ListForm::kExactly);
    ASSERT_TRUE(header) << header.Reason();
    EXPECT_EQ(HeaderHotNumbers(*header), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(HeaderKeyNumbers(*header), withKeys ? std::vector<int>{5} : std::vector<int>{});
  }
  // Only the third line may be empty; the PC's reading takes any line.
  for (const ListForm form : {ListForm::kExactly, ListForm::kAsThePcReadsIt}) {
    ListReader reader = ListReader::FromMemory("\"a\"\r\nb\r\n\r\n");
    const Outcome<ListHeaderLines> header = ReadListHeader(reader, form);
    EXPECT_EQ(header.Reason(),
              form == ListForm::kExactly ? "line 2 is not text in double quotes" : "");
  }
  ListReader shortList = ListReader::FromMemory("\"a\"\r\n\"b\"\r\n");
  EXPECT_EQ(ReadListHeader(shortList).Reason(), "it ends within its three header lines");
}
