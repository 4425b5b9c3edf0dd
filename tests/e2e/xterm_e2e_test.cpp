// zelpo in a real xterm on an X server of the test's own: keys go in as X key
// presses, through xterm's own keyboard translation, and the result is read
// from the program's files. tmux translates the keypad itself, so a fault in
// how xterm's keypad keys are decoded shows only here.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scratch_dir.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// What curses sends when it turns the keypad's application mode on: from
// then on xterm sends its own sequences for the keypad keys.
constexpr const char* kKeypadMode = "\x1b[?1h\x1b=";

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = SteadyClock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (SteadyClock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

// A program started without a shell; ended by its PID, if still running,
// when the object goes.
class Child {
 public:
  // Standard output into `out` (or /dev/null); `keepFd` stays open in the child.
  Child(const std::vector<std::string>& argv, const std::string& display,
        const std::filesystem::path& dir, const std::string& out = "/dev/null", int keepFd = -1) {
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ > 0) return;
    // Should the test itself be killed, its servers and terminals go with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int in = open("/dev/null", O_RDONLY);
    const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || output < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keepFd) close(fd);
    }
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The exit status once it has ended within the limit.
  std::optional<int> Wait(std::chrono::milliseconds limit) {
    if (!status_ && pid_ > 0) {
      WaitUntil(
          [&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
          },
          limit);
    }
    return status_;
  }

  // SIGTERM, then SIGKILL if it will not go; always reaped.
  void Stop() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGTERM);
    if (Wait(3000ms)) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = 128 + SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// An Xvfb of the test's own, on a display it picks free itself.
class XServer {
 public:
  XServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    // -noreset: the server would otherwise start afresh, refusing connections
    // meanwhile, each time its last client leaves, as a window search does.
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-noreset",
                                 "-nolisten", "tcp", "-screen", "0", "800x600x24"},
        "", logDir_.Path(), (logDir_ / "xvfb.log").string(), pipeFds[1]);
    close(pipeFds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd ready{pipeFds[0], POLLIN, 0};
    char ch = 0;
    while (poll(&ready, 1, 10000) == 1 && read(pipeFds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(pipeFds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  // Empty when the server did not start.
  const std::string& Display() const { return display_; }
  std::string Log() const { return ReadBytes(logDir_ / "xvfb.log"); }

 private:
  ScratchDir logDir_;
  std::optional<Child> server_;
  std::string display_;
};

// Runs an X client to its end; its exit status, or -1 past the limit.
int RunClient(const std::vector<std::string>& argv, const std::string& display,
              const std::string& out = "/dev/null") {
  Child client(argv, display, std::filesystem::temp_directory_path(), out);
  return client.Wait(10000ms).value_or(-1);
}

// zelpo in an 80x25 xterm whose output is logged, so that the test can wait
// for a screen before it types at it.
class XtermZelpo {
 public:
  XtermZelpo(const std::string& display, const std::filesystem::path& dir, const std::string& term)
      : display_(display), log_(logDir_ / "xterm.log") {
    xterm_.emplace(std::vector<std::string>{"xterm", "-tn", term, "-geometry", "80x25+0+0", "-l",
                                            "-lf", log_.string(), "-e", ZELPO_BINARY},
                   display, dir, (logDir_ / "xterm.err").string());
  }

  // Everything zelpo has written to the terminal so far.
  std::string Output() const { return ReadBytes(log_); }

  // Waits until the output shows the text after all it showed before.
  testing::AssertionResult WaitFor(const std::string& text,
                                   std::chrono::milliseconds limit = 10000ms) {
    std::size_t found = std::string::npos;
    if (WaitUntil([&] { return (found = Output().find(text, seen_)) != std::string::npos; },
                  limit)) {
      seen_ = found + text.size();
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "\"" << text << "\" not shown; the output ends:\n"
                                       << Tail();
  }

  // The window takes the keyboard: X key presses, by their key names.
  testing::AssertionResult Focus() {
    const std::string ids = (logDir_ / "window").string();
    const std::vector<std::string> search = {"xdotool", "search", "--onlyvisible", "--class",
                                             "xterm"};
    if (!WaitUntil([&] { return RunClient(search, display_, ids) == 0; }, 10000ms))
      return testing::AssertionFailure()
             << "no xterm window on " << display_ << ": " << ReadBytes(logDir_ / "xterm.err");
    std::string window = ReadBytes(ids);
    window = window.substr(0, window.find('\n'));
    if (RunClient({"xdotool", "windowfocus", "--sync", window}, display_) != 0)
      return testing::AssertionFailure() << "window " << window << " takes no focus";
    return testing::AssertionSuccess();
  }
  void Keys(std::vector<std::string> names) {
    names.insert(names.begin(), {"xdotool", "key", "--delay", "30"});
    ASSERT_EQ(RunClient(names, display_), 0) << "xdotool key failed";
  }

  std::optional<int> WaitForExit() { return xterm_->Wait(10000ms); }

 private:
  std::string Tail() const {
    const std::string all = Output();
    return all.substr(all.size() > 600 ? all.size() - 600 : 0);
  }

  std::string display_;
  ScratchDir logDir_;
  std::filesystem::path log_;
  std::optional<Child> xterm_;
  std::size_t seen_ = 0;
};

// The list file's pool line: the hot set the list was made from.
std::string PoolLine(const std::string& list) {
  const std::size_t start = list.find("\r\n");
  if (start == std::string::npos) return {};
  return list.substr(start + 2, list.find("\r\n", start + 2) - start - 2);
}

class XtermE2e : public testing::TestWithParam<const char*> {};

TEST_P(XtermE2e, HotSetIsPickedWithTheKeypadPlusAndMinusWithNumLockOff) {
  for (const char* program : {"Xvfb", "xterm", "xdotool"}) {
    if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
  }
  XServer server;  // a fresh server: NumLock is off
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start: " << server.Log();
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  XtermZelpo z(server.Display(), dir.Path(), GetParam());
  ASSERT_TRUE(z.Focus()) << server.Log();
  // Curses has started and put the keypad in application mode.
  ASSERT_TRUE(z.WaitFor(kKeypadMode));
  z.Keys({"Return"});
  ASSERT_TRUE(z.WaitFor(kMenuFooter));

  z.Keys({"1", "Return"});
  ASSERT_TRUE(z.WaitFor(" Total List "));
  // 1 to 9 in, then 9 out again: the hot set 1 to 8.
  std::vector<std::string> keys;
  for (int number = 1; number <= 9; ++number) {
    keys.emplace_back("KP_Add");
    if (number < 9) keys.emplace_back("Right");
  }
  keys.emplace_back("KP_Subtract");
  keys.emplace_back("Return");
  z.Keys(keys);
  ASSERT_TRUE(z.WaitFor("Max = 28"));
  z.Keys({"3", "Return"});
  ASSERT_TRUE(z.WaitFor("None"));
  z.Keys({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "DRW-SIX.DAT"); }, 10000ms))
      << "no list was made";
  EXPECT_EQ(PoolLine(ReadBytes(dir / "DRW-SIX.DAT")), "\"POOL:   1  2  3  4  5  6  7  8 \"");
  ASSERT_TRUE(z.WaitFor(kMenuFooter));

  z.Keys({"5"});
  EXPECT_EQ(z.WaitForExit(), 0);
}

std::string TermName(const testing::TestParamInfo<const char*>& term) {
  return std::string(term.param) == "xterm" ? "Xterm" : "Xterm256Color";
}

INSTANTIATE_TEST_SUITE_P(Terminals, XtermE2e, testing::Values("xterm", "xterm-256color"), TermName);

}  // namespace
