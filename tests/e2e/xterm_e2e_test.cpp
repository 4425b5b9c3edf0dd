// zelpo in a real xterm, and in a real urxvt, on an X server of the test's own:
// keys go in as X key presses, through the terminal's own keyboard
// translation, and the result is read from the program's files. tmux
// translates the keypad itself, so a fault in how a terminal's keypad keys are
// decoded shows only here. With NumLock off xterm sends the keypad's arrows as
// the cursor keys, urxvt as the keypad's own sequences.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scratch_dir.h"
#include "signal_setting.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

bool Installed(const char* program) {
  const SignalSetting waitedFor(SIGCHLD);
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

// A process as /proc tells it: its PID, its parent's and when it started,
// so that a PID used again by another process is not taken for it.
struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  unsigned long long started = 0;
  friend bool operator==(const ProcessEntry&, const ProcessEntry&) = default;
};

std::optional<ProcessEntry> ReadProcess(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // The name in parentheses may hold anything; the fields after it are plain.
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  ProcessEntry entry{.pid = pid};
  std::string state, skipped;
  fields >> state >> entry.parent;
  for (int field = 5; field < 22; ++field) fields >> skipped;
  fields >> entry.started;
  if (!fields) return std::nullopt;
  return entry;
}

// Every process below `root`, children before grandchildren.
std::vector<ProcessEntry> Descendants(pid_t root) {
  std::vector<ProcessEntry> all;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (auto process = ReadProcess(std::stoi(name))) all.push_back(*process);
  }
  std::vector<ProcessEntry> found;
  std::vector<pid_t> parents = {root};
  for (std::size_t next = 0; next < parents.size(); ++next) {
    for (const ProcessEntry& process : all) {
      if (process.parent == parents[next]) {
        found.push_back(process);
        parents.push_back(process.pid);
      }
    }
  }
  return found;
}

// A program started without a shell, in a process group of its own; when the
// object goes, by any way out of a test, it is ended with its whole group and
// everything it started: a terminal runs its program in a session of its own,
// out of reach of a signal to the terminal's group, and urxvt going leaves
// script and zelpo running.
class Child {
 public:
  // Standard output into `out` (or /dev/null); `keepFd` stays open in the child.
  Child(const std::vector<std::string>& argv, const std::string& display,
        const std::filesystem::path& dir, const std::string& out = "/dev/null", int keepFd = -1) {
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ > 0) {
      setpgid(pid_, pid_);  // as the child does: in a group of its own before either goes on
      return;
    }
    // Should the test itself be killed, its servers and terminals go with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setpgid(0, 0);
    LetEverySignalThrough();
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
            NoteDescendants();
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
          },
          limit);
    }
    return status_;
  }

  // SIGTERM, then SIGKILL if it will not go; always reaped. Its group and
  // what it started get the same, whether or not it has ended itself.
  void Stop() {
    if (pid_ <= 0) return;
    NoteDescendants();
    EndAll(SIGTERM);
    if (!Wait(3000ms)) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
      status_ = 128 + SIGKILL;
    }
    WaitUntil([&] { return !AnyDescendantLeft(); }, 3000ms);
    EndAll(SIGKILL);
  }

 private:
  bool StillThere(const ProcessEntry& process) const {
    const std::optional<ProcessEntry> now = ReadProcess(process.pid);
    return now && now->started == process.started;
  }
  bool AnyDescendantLeft() const {
    return std::any_of(descendants_.begin(), descendants_.end(),
                       [&](const ProcessEntry& process) { return StillThere(process); });
  }
  void NoteDescendants() {
    if (status_) return;  // ended: its PID may be another process's now
    for (const ProcessEntry& process : Descendants(pid_)) {
      if (std::find(descendants_.begin(), descendants_.end(), process) == descendants_.end())
        descendants_.push_back(process);
    }
  }
  void EndAll(int signal) {
    if (!status_) kill(-pid_, signal);
    for (const ProcessEntry& process : descendants_) {
      if (StillThere(process)) kill(process.pid, signal);
    }
  }

  const SignalSetting waitedFor_{SIGCHLD};
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::vector<ProcessEntry> descendants_;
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

// A terminal program and the terminal description it is started with; what
// curses sends, by that description, to turn the keypad's application mode
// on: from then on the terminal sends its own sequences for the keypad keys.
struct Emulator {
  const char* program;
  const char* term;
  const char* keypadMode;
  const char* windowClass;
  const char* testName;
};

void PrintTo(const Emulator& emulator, std::ostream* out) {
  *out << emulator.program << " as " << emulator.term;
}

// zelpo in an 80x25 terminal whose output is logged, so that the test can wait
// for a screen before it types at it. xterm logs by itself; urxvt cannot, and
// runs zelpo under script(1), which logs what passes through.
class XtermZelpo {
 public:
  XtermZelpo(const std::string& display, const std::filesystem::path& dir, const Emulator& emulator)
      : display_(display), windowClass_(emulator.windowClass), log_(logDir_ / "xterm.log") {
    std::vector<std::string> argv{emulator.program, "-tn", emulator.term, "-geometry", "80x25+0+0"};
    if (std::string(emulator.program) == "xterm") {
      argv.insert(argv.end(), {"-l", "-lf", log_.string(), "-e", ZELPO_BINARY});
    } else {
      argv.insert(argv.end(), {"-e", "script", "-qfec", ZELPO_BINARY, log_.string()});
    }
    xterm_.emplace(argv, display, dir, (logDir_ / "xterm.err").string());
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
                                             windowClass_};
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
  std::string windowClass_;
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

class XtermE2e : public testing::TestWithParam<Emulator> {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", GetParam().program, "xdotool", "script"}) {
      if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
    }
  }
};

// zelpo on the Total List of a fresh X server (NumLock off) in the terminal.
struct OnTheTotalList {
  XServer server;
  ScratchDir dir;
  std::optional<XtermZelpo> z;

  testing::AssertionResult Start(const Emulator& emulator) {
    if (server.Display().empty())
      return testing::AssertionFailure() << "Xvfb did not start: " << server.Log();
    WriteBytes(dir / "zlp.dat", kSettings49);
    z.emplace(server.Display(), dir.Path(), emulator);
    if (auto focus = z->Focus(); !focus) return focus << server.Log();
    // Curses has started and put the keypad in application mode.
    if (auto mode = z->WaitFor(emulator.keypadMode); !mode) return mode;
    z->Keys({"Return"});
    if (auto menu = z->WaitFor(kMenuFooter); !menu) return menu;
    z->Keys({"1", "Return"});
    return z->WaitFor(" Total List ");
  }

  // Makes 3 sets of the hot set picked, their pool line, and quits.
  std::string MakeThreeSets(const std::string& max) {
    if (auto shown = z->WaitFor("Max = " + max); !shown) {
      ADD_FAILURE() << shown.message();
      return {};
    }
    z->Keys({"3", "Return"});
    EXPECT_TRUE(z->WaitFor("None"));
    z->Keys({"Return"});
    if (!WaitUntil([&] { return std::filesystem::exists(dir / "DRW-SIX.DAT"); }, 10000ms)) {
      ADD_FAILURE() << "no list was made";
      return {};
    }
    EXPECT_TRUE(z->WaitFor(kMenuFooter));
    z->Keys({"5"});
    EXPECT_EQ(z->WaitForExit(), 0);
    return PoolLine(ReadBytes(dir / "DRW-SIX.DAT"));
  }
};

TEST_P(XtermE2e, HotSetIsPickedWithTheKeypadPlusAndMinusWithNumLockOff) {
  OnTheTotalList run;
  ASSERT_TRUE(run.Start(GetParam()));
  // 1 to 9 in, then 9 out again: the hot set 1 to 8.
  std::vector<std::string> keys;
  for (int number = 1; number <= 9; ++number) {
    keys.emplace_back("KP_Add");
    if (number < 9) keys.emplace_back("Right");
  }
  keys.emplace_back("KP_Subtract");
  keys.emplace_back("Return");
  run.z->Keys(keys);
  EXPECT_EQ(run.MakeThreeSets("28"), "\"POOL:   1  2  3  4  5  6  7  8 \"");
}

TEST_P(XtermE2e, HotSetIsWalkedWithTheKeypadArrowsAndEnterWithNumLockOff) {
  OnTheTotalList run;
  ASSERT_TRUE(run.Start(GetParam()));
  // In at 1, 2, 12, 11, 21 and 22; out at 12; in at 13 and 3; then on.
  run.z->Keys({"KP_Add", "KP_Right", "KP_Add", "KP_Down", "KP_Add", "KP_Left", "KP_Add", "KP_Down",
               "KP_Add", "KP_Right", "KP_Add", "KP_Up", "KP_Subtract", "KP_Right", "KP_Add",
               "KP_Up", "KP_Add", "KP_Enter"});
  EXPECT_EQ(run.MakeThreeSets("7"), "\"POOL:   1  2  3  11  13  21  22 \"");
}

std::string TermName(const testing::TestParamInfo<Emulator>& emulator) {
  return emulator.param.testName;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, XtermE2e,
    testing::Values(Emulator{"xterm", "xterm", "\x1b[?1h\x1b=", "xterm", "Xterm"},
                    Emulator{"xterm", "xterm-256color", "\x1b[?1h\x1b=", "xterm", "Xterm256Color"},
                    Emulator{"urxvt", "rxvt-unicode-256color", "\x1b=", "urxvt", "Urxvt256Color"}),
    TermName);

}  // namespace
