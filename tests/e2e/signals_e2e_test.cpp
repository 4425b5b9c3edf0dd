// zelpo ended by signals on the real terminal: Ctrl-\ as Ctrl-C, and a second
// signal while the first is still being dealt with, in a generation and while
// the print service does not answer. Every way out gives the terminal back
// and leaves no new list behind.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kBefore = "BEFORE-ZELPO";

const std::string kPreviousList =
    "\"Wheeling  2 out of  28 possible sets of 6 numbers.\"\r\n"
    "\"POOL:   3  7  12  15  21  30  33  41 \"\r\n"
    "\r\n"
    "\"  3  7 12 15 21 30\"\r\n"
    "\"  7 12 15 21 30 33\"\r\n";

// zelpo under a shell that outlives it (its own signals are caught, so that
// it waits for zelpo), with the user's line before it and the status after.
// tmux hides the cursor of a pane whose program has ended: the shell stays.
TmuxOptions ZelpoUnderAShell(const std::filesystem::path& dir,
                             std::map<std::string, std::string> env = {}) {
  return {.command = {"sh", "-c",
                      std::string("trap : INT QUIT TERM; echo ") + kBefore +
                          "; '" ZELPO_BINARY "'; echo ENDED $?; exec sleep 30"},
          .dir = dir,
          .env = std::move(env)};
}

// zelpo's PID: the one child of the pane's shell.
int ZelpoPid(TmuxSession& s) {
  const std::string shell = std::to_string(s.Pid());
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// Once the shell has shown how zelpo ended.
void ExpectGivenBack(TmuxSession& s) {
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_TRUE(s.Contains(kBefore));
  EXPECT_FALSE(s.Contains("Please wait"));
}

struct GenerationDir {
  GenerationDir() {
    WriteBytes(dir / "zlp.dat", kSettings49DrawOf7);
    WriteBytes(dir / "DRW-SIX.DAT", kPreviousList);
  }
  void ExpectAsBefore() const {
    EXPECT_EQ(ReadBytes(dir / "zlp.dat"), kSettings49DrawOf7);
    EXPECT_TRUE(ReadBytes(dir / "DRW-SIX.DAT") == kPreviousList) << "the previous list was changed";
    EXPECT_EQ(Listing(dir.Path()), "DRW-SIX.DAT zlp.dat zlp.lck ");
  }
  ScratchDir dir;
};

TEST(SignalsE2e, CtrlBackslashDuringAGenerationEndsAsCtrlCDoes) {
  GenerationDir g;
  TmuxSession s(ZelpoUnderAShell(g.dir.Path()));
  ASSERT_TRUE(StartLongGeneration(s, g.dir.Path()));
  s.Keys("C-\\");
  ASSERT_TRUE(s.WaitFor("ENDED 131", 10s));
  ExpectGivenBack(s);
  g.ExpectAsBefore();
}

TEST(SignalsE2e, ASecondSignalDuringAGenerationStillGivesEverythingBack) {
  GenerationDir g;
  TmuxSession s(ZelpoUnderAShell(g.dir.Path()));
  ASSERT_TRUE(StartLongGeneration(s, g.dir.Path()));
  const int pid = ZelpoPid(s);
  ASSERT_GT(pid, 0);
  // Two signals at once: the second comes while the first is being dealt with.
  ::kill(pid, SIGINT);
  ::kill(pid, SIGTERM);
  // As the first or as the second asks.
  ASSERT_TRUE(s.WaitUntil([&] { return s.Contains("ENDED 130") || s.Contains("ENDED 143"); },
                          "the end", 10s));
  ExpectGivenBack(s);
  g.ExpectAsBefore();
}

// A print service that takes the connection and never answers: the program
// waits in the print call, where it cannot notice a signal.
class SilentPrintService {
 public:
  explicit SilentPrintService(const std::filesystem::path& path) : path_(path.string()) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 8) == 0;
  }
  ~SilentPrintService() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentPrintService(const SilentPrintService&) = delete;
  SilentPrintService& operator=(const SilentPrintService&) = delete;
  bool Listening() const { return listening_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool listening_ = false;
};

TEST(SignalsE2e, ASecondCtrlCWhileThePrintServiceDoesNotAnswerGivesTheTerminalBack) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT", kPreviousList);
  SilentPrintService service(dir / "cups.sock");
  ASSERT_TRUE(service.Listening());
  TmuxSession s(ZelpoUnderAShell(dir.Path(),
                                 {{"CUPS_SERVER", service.Path()}, {"HOME", dir.Path().string()}}));
  ASSERT_TRUE(ReachMainMenu(s));
  s.Send("2");
  // Time for the print call to begin, and for the first Ctrl-C to arrive on
  // its own, so that the two are not taken for one.
  std::this_thread::sleep_for(300ms);
  s.Keys("C-c");
  std::this_thread::sleep_for(300ms);
  s.Keys("C-c");
  ASSERT_TRUE(s.WaitFor("ENDED 130", 10s));
  ExpectGivenBack(s);
  EXPECT_EQ(ReadBytes(dir / "DRW-SIX.DAT"), kPreviousList);
}

}  // namespace
