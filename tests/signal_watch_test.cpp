// The signal watch of the command line's long runs and writes: the first
// signal is only noted, a second ends the process at once, leaving no
// temporary file behind.
#include "signals/signal_watch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include "files/plain_file.h"
#include "signal_setting.h"
#include "temp_dir.h"

namespace {

TEST(SignalWatch, NotesASignalAndGivesTheHandlerBackAfterwards) {
  // The handler before the watch, as a shell in the foreground and one in the
  // background leave it.
  for (void (*before)(int) : {SIG_DFL, SIG_IGN}) {
    const SignalSetting quit(SIGQUIT, before);
    {
      const SignalWatch watch;
      EXPECT_FALSE(watch.Interrupted());
      std::raise(SIGQUIT);
      EXPECT_TRUE(watch.Interrupted());
      EXPECT_EQ(watch.Signal(), SIGQUIT);
    }
    struct sigaction now {};
    sigaction(SIGQUIT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before);
    const SignalWatch next;
    EXPECT_FALSE(next.Interrupted()) << "a new watch starts with no signal";
  }
}

TEST(SignalWatch, ASecondSignalDuringAWriteEndsAtOnceWithoutItsTemporaryFile) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const TempDir dir;
    const SignalSetting waitedFor(SIGCHLD);
    const std::string old = "the old list\n";
    std::ofstream(dir / "DRW-SIX.DAT", std::ios::binary) << old;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const SignalSetting reaches(signal);
      AddHardEndStep(RemovePendingTemporaries);
      const SignalWatch watch;
      FileReplacement list(dir / "DRW-SIX.DAT");
      if (!list.Write("half a new list")) _exit(2);
      std::raise(signal);  // noted: the write could still be called off
      std::raise(signal);  // held up: end now
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      left += entry.path().filename().string() + " ";
    EXPECT_EQ(left, "DRW-SIX.DAT ");
    std::ifstream in(dir / "DRW-SIX.DAT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
  }
}

}  // namespace
