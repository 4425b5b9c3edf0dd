// How often the real terminal draws a screen that changes all the time, on
// streams of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/video_memory.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Curses may write past the stream's buffer, straight to its descriptor.
long long BytesWritten(std::FILE* file) {
  std::fflush(file);
  struct stat status {};
  return ::fstat(::fileno(file), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// A cell changes every millisecond for a second; unforced refreshes draw
// about 30 frames of it, never more, and a frame is never much more than a
// thirtieth of a second late.
TEST(TerminalFrames, AChangingScreenIsDrawnAboutThirtyTimesASecond) {
  File output(std::tmpfile());
  File input(std::tmpfile());
  ASSERT_TRUE(output && input);
  // A stream has no size of its own: curses takes the PC's from the
  // environment, as it would take a window's.
  ::setenv("LINES", "25", 1);
  ::setenv("COLUMNS", "80", 1);
  VideoMemory video;
  Console console(video);
  Terminal terminal;
  terminal.Attach(video, console);
  const bool started = terminal.Start(output.get(), input.get(), "vt100");
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  ASSERT_TRUE(started);
  terminal.Refresh(true);

  using Steady = std::chrono::steady_clock;
  int frames = 0;
  long long before = BytesWritten(output.get());
  const auto start = Steady::now();
  for (int i = 0; Steady::now() - start < std::chrono::seconds(1); ++i) {
    video.PutCell(0, 1, 1, static_cast<uint8_t>('A' + i % 26), 7);
    terminal.Refresh();
    const long long now = BytesWritten(output.get());
    if (now != before) ++frames;
    before = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  terminal.Stop();
  EXPECT_LE(frames, 31);
  EXPECT_GE(frames, 15);
}

}  // namespace
