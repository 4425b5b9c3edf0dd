// Which terminals the real terminal takes over, on streams of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/terminal.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

long BytesWritten(std::FILE* file) {
  std::fflush(file);
  return std::ftell(file);
}

TEST(TerminalStart, RefusesTerminalsThatCannotShowAScreenAndLeavesThemUntouched) {
  for (const char* type : {"dumb", "no-such-terminal-type"}) {
    File output(std::tmpfile());
    File input(std::tmpfile());
    ASSERT_TRUE(output && input);
    Terminal terminal;
    EXPECT_FALSE(terminal.Start(output.get(), input.get(), type)) << type;
    EXPECT_EQ(BytesWritten(output.get()), 0) << type;
    terminal.Stop();
    EXPECT_EQ(BytesWritten(output.get()), 0) << type;
  }
}

TEST(TerminalStart, TakesOverATerminalThatCanPlaceItsCursor) {
  File output(std::tmpfile());
  File input(std::tmpfile());
  ASSERT_TRUE(output && input);
  Terminal terminal;
  ASSERT_TRUE(terminal.Start(output.get(), input.get(), "vt100"));
  terminal.Stop();
  EXPECT_GT(BytesWritten(output.get()), 0);
}

}  // namespace
