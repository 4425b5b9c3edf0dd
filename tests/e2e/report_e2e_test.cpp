// zelpo report as a user runs it: the real program in its folder, stopped
// with Ctrl-C in the middle of the largest count it can be asked for.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "list_fixture.h"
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

TEST(ReportEndToEnd, CtrlCStopsTheLargestCountAtOnce) {
  ZelpoDir dir("\" 80\",\" 7\",\"\",\" 1\",\"\",\"\"\r\n");
  // 1,000 sets of 7 over all 80 numbers.
  std::vector<std::string> sets;
  for (int i = 0; i < 1000; ++i) {
    std::vector<int> set;
    for (int k = 0; k < 7; ++k) set.push_back(1 + (i * 7 + k * (1 + i % 11)) % 80);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    sets.push_back(SetLine(set));
  }
  WriteBytes(dir / "DRW-SIX.DAT", ListText(kDescription, kShortPool, "", sets));

  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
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
  // The progress line comes once the count has run for a second.
  std::string progress;
  for (int tries = 0; tries < 600 && progress.find("% done") == std::string::npos; ++tries) {
    progress += ReadSome(err[0], 100);
  }
  EXPECT_NE(progress.find("zelpo report: counting every draw, "), std::string::npos) << progress;
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(ReadSome(out[0], 0), "");
  close(out[0]);
  close(err[0]);
}

}  // namespace
