// zelpo report as a user runs it: the real program in its folder, stopped
// with Ctrl-C in the middle of the largest count it can be asked for, on a
// terminal and with standard error going elsewhere.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "list_fixture.h"
#include "signal_setting.h"
#include "zelpo_run.h"

namespace {

// Reads what is there within the time, or nothing.
std::string ReadSome(int fd, int milliseconds) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, milliseconds) <= 0) return {};
  char buffer[512];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// A folder whose list is 1,000 sets of 7 over all 80 numbers: the largest
// count, seconds long.
void WriteLargestList(const ZelpoDir& dir) {
  std::vector<std::string> sets;
  for (int i = 0; i < 1000; ++i) {
    std::vector<int> set;
    for (int k = 0; k < 7; ++k) set.push_back(1 + (i * 7 + k * (1 + i % 11)) % 80);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    sets.push_back(SetLine(set));
  }
  WriteBytes(dir / "DRW-SIX.DAT", ListText(kDescription, kShortPool, "", sets));
}

const char* const kSettings80 = "\" 80\",\" 7\",\"\",\" 1\",\"\",\"\"\r\n";

// The last row of a terminal after these bytes: carriage returns go back to
// its start, and what is written over stays only where it was not overwritten.
std::string LastRow(const std::string& bytes) {
  std::string row;
  std::size_t column = 0;
  for (const char c : bytes) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      row.clear();
      column = 0;
    } else {
      if (column >= row.size()) row.resize(column + 1, ' ');
      row[column++] = c;
    }
  }
  return row;
}

// Told when the program closes the list it has read: its count begins.
class ListClosed {
 public:
  explicit ListClosed(const std::filesystem::path& list) : fd_(inotify_init1(IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, list.c_str(), IN_CLOSE_NOWRITE) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~ListClosed() {
    if (fd_ >= 0) close(fd_);
  }
  ListClosed(const ListClosed&) = delete;
  ListClosed& operator=(const ListClosed&) = delete;

  bool Watching() const { return fd_ >= 0; }
  bool Wait(int milliseconds) const {
    pollfd ready{fd_, POLLIN, 0};
    return poll(&ready, 1, milliseconds) == 1;
  }

 private:
  int fd_;
};

// Holds the program still in its count for longer than the second after which
// a terminal shows the count, then lets it go: whatever the machine's speed,
// the count goes on past that second.
testing::AssertionResult HoldInTheCount(pid_t child, const ListClosed& closed) {
  const bool counting = closed.Wait(60000);
  kill(child, SIGSTOP);
  int status = 0;
  if (waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status))
    return testing::AssertionFailure() << "the run ended before it was held";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(child, SIGCONT);
  if (!counting) return testing::AssertionFailure() << "the list was not read within a minute";
  return testing::AssertionSuccess();
}

TEST(ReportEndToEnd, CtrlCOnTheTerminalStopsTheLargestCountAndLeavesAClearLine) {
  const SignalSetting waitedFor(SIGCHLD);
  ZelpoDir dir(kSettings80);
  WriteLargestList(dir);
  const ListClosed listClosed(dir / "DRW-SIX.DAT");
  ASSERT_TRUE(listClosed.Watching());
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    LetEverySignalThrough();
    dup2(out[1], 1);
    close(out[0]);
    if (chdir(dir.Path().c_str()) == 0)
      execl(ZELPO_BINARY, ZELPO_BINARY, "report", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  // The progress line comes once the run has gone on for a second.
  ASSERT_TRUE(HoldInTheCount(child, listClosed));
  std::string shown;
  for (int tries = 0; tries < 600 && shown.find("% done") == std::string::npos; ++tries) {
    shown += ReadSome(terminal, 100);
  }
  EXPECT_NE(shown.find("zelpo report: counting every draw, "), std::string::npos) << shown;
  // Ctrl-C as typed: the terminal signals the program and echoes "^C".
  ASSERT_EQ(write(terminal, "\x03", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  for (std::string more; !(more = ReadSome(terminal, 200)).empty();) shown += more;
  EXPECT_NE(shown.find("^C"), std::string::npos) << "the terminal echoed the key";
  EXPECT_EQ(LastRow(shown).find_first_not_of(' '), std::string::npos)
      << "left on the line: " << LastRow(shown);
  EXPECT_EQ(ReadSome(out[0], 0), "");
  close(out[0]);
  close(terminal);
}

TEST(ReportEndToEnd, StandardErrorThatIsNoTerminalGetsNoProgressLine) {
  const SignalSetting waitedFor(SIGCHLD);
  ZelpoDir dir(kSettings80);
  WriteLargestList(dir);
  const ListClosed listClosed(dir / "DRW-SIX.DAT");
  ASSERT_TRUE(listClosed.Watching());
  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LetEverySignalThrough();
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    if (chdir(dir.Path().c_str()) == 0)
      execl(ZELPO_BINARY, ZELPO_BINARY, "report", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  // Past the second, the count's next step would show it on a terminal
  // before it looks for the interruption.
  ASSERT_TRUE(HoldInTheCount(child, listClosed));
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  std::string shown;
  for (std::string more; !(more = ReadSome(err[0], 0)).empty();) shown += more;
  EXPECT_EQ(shown, "");
  EXPECT_EQ(ReadSome(out[0], 0), "");
  close(out[0]);
  close(err[0]);
}

}  // namespace
