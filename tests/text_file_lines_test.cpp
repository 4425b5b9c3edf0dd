// Lines of a text file of bytes, taken a run at a time, against the plainest
// reading of the same bytes one at a time: the lines, their numbers, which
// are cut, and where a zero byte or a runaway line stops the reading, for
// lines that end, straddle and fill the reader's block.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "files/text_lines.h"

namespace {

struct Reading {
  std::vector<std::string> lines;
  std::vector<bool> cut;
  std::int64_t lastLine = 0;
  bool stopped = false;
  bool zeroByte = false;
  bool operator==(const Reading&) const = default;
};

// One byte at a time, as the rules say: a line ends at LF, at CR LF or at a
// CR alone, its end no part of it; a line keeps its first 64 KiB, a zero
// byte or a 16 MiB line stops.
Reading PlainReading(const std::string& bytes) {
  Reading reading;
  std::size_t at = 0;
  while (at < bytes.size()) {
    ++reading.lastLine;
    std::string line;
    bool cut = false;
    std::size_t length = 0;
    for (; at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r'; ++at) {
      if (bytes[at] == '\0' || ++length > kRunawayLine) {
        reading.stopped = true;
        reading.zeroByte = bytes[at] == '\0';
        return reading;
      }
      if (line.size() < kLongestTextLine) {
        line += bytes[at];
      } else {
        cut = true;
      }
    }
    if (at < bytes.size() && bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
      ++at;
    ++at;
    reading.lines.push_back(line);
    reading.cut.push_back(cut);
  }
  return reading;
}

Reading LinesOf(const std::string& bytes) {
  std::istringstream in(bytes);
  TextLines lines(in);
  Reading reading;
  std::string line;
  for (TextLines::Read read; (read = lines.Next(line)) != TextLines::Read::kEnd;) {
    reading.lastLine = lines.LineNumber();
    if (read == TextLines::Read::kNotText) {
      reading.stopped = true;
      reading.zeroByte = lines.SawZeroByte();
      break;
    }
    reading.lines.push_back(line);
    reading.cut.push_back(lines.Cut());
  }
  return reading;
}

TEST(TextFileLines, RunsReadAsTheBytesOneByOne) {
  const std::size_t block = 64 * 1024;  // the reader's block, and the longest line
  const std::string row = "2024-01-06,3,7,12,15,28,44\r\n";
  // Every place a line end can take within the eight bytes looked at together.
  std::string everyLength;
  for (int length = 0; length <= 17; ++length) everyLength += std::string(length, 'k') + "\n";
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"lines of every length up to 17", everyLength},
      {"a zero byte just before a line end", std::string("abc\0\nabc\n", 9)},
      {"a zero byte just after a line end", std::string("abc\n\0bcdefgh\n", 14)},
      {"a byte past ASCII just after a line end",
       "abc\n\xE9"
       "bcdefgh\n"},
      {"short lines, the last without an end", row + row + "3 7 12"},
      {"a CR LF split by the block's end", std::string(block - 1, 'a') + "\r\n" + row},
      {"a line of exactly 64 KiB and one a byte longer",
       std::string(block, 'b') + "\n" + std::string(block + 1, 'c') + "\r\n" + row},
      {"a line of 64 KiB whose CR LF is past the block", std::string(block, 'd') + "\r\n" + row},
      {"lines ended by a CR alone", "abc\rdef\r\rghi\r\n" + row},
      {"a CR alone at the block's end", std::string(block - 1, 'a') + "\r" + row},
      {"a CR at the block's end, its LF in the next", std::string(block - 1, 'a') + "\r\n\r" + row},
      {"a line over three blocks", std::string(3 * block + 17, 'e') + "\n" + row},
      {"a zero byte in the second block of a line",
       row + std::string(block + 5, 'f') + std::string(1, '\0') + "\n" + row},
      {"a zero byte at the start of a line", row + std::string(1, '\0') + row},
      {"Latin-1 straddling the block", std::string(block - 2, 'g') + "\xE9\xE9\xE9\n" + row},
      {"a line that runs past 16 MiB", row + std::string(kRunawayLine + 1, 'h')},
      {"a line of exactly 16 MiB, then a zero byte",
       row + std::string(kRunawayLine, 'i') + std::string(1, '\0')},
      {"a line of exactly 16 MiB", row + std::string(kRunawayLine, 'j') + "\n" + row},
  };
  for (const Case& c : cases) {
    const Reading plain = PlainReading(c.bytes);
    Reading read = LinesOf(c.bytes);
    // Text that is not UTF-8 is given as Latin-1: compared as its bytes were.
    for (std::string& line : read.lines) {
      std::string bytes;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead == 0xC3 && i + 1 < line.size()) {
          bytes += static_cast<char>(0xC0 | (static_cast<unsigned char>(line[++i]) & 0x3F));
        } else {
          bytes += line[i];
        }
      }
      line = bytes;
    }
    EXPECT_EQ(read.lines, plain.lines) << c.what;
    EXPECT_EQ(read.cut, plain.cut) << c.what;
    EXPECT_EQ(read.lastLine, plain.lastLine) << c.what;
    EXPECT_EQ(read.stopped, plain.stopped) << c.what;
    EXPECT_EQ(read.zeroByte, plain.zeroByte) << c.what;
  }
}

}  // namespace
