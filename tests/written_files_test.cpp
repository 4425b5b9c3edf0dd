// The files a command writes, the list and the page: never a file the command
// reads or the program keeps, never a pipe or a device, the leftovers of a
// killed writer of the same file cleared, a signal answered with the old list,
// and every name a message shows escaped one way.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "command_folder.h"
#include "signals/signal_watch.h"
#include "text/shown_text.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name in the current folder and what it is: a file's bytes, a link's
// end, the kind of anything else.
std::map<std::string, std::string> Folder() {
  std::map<std::string, std::string> held;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const fs::file_status status = entry.symlink_status();
    std::string& what = held[entry.path().string()];
    if (fs::is_symlink(status)) {
      what = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      struct stat facts {};
      ::lstat(entry.path().c_str(), &facts);
      what = std::to_string(facts.st_ino) + ": " + Read(entry.path());
    } else {
      what = "kind " + std::to_string(static_cast<int>(status.type()));
    }
  }
  return held;
}

// A small make in the current folder, its list `list`.
std::vector<std::string> MakeTo(const std::string& list) {
  return {"make", "--list",  list,  "--seconds", "0.05", "--seed",
          "1",    "--cover", "2:2", "--hot",     "1-8"};
}

const std::string kSets = "1 2 3 4 5 6\n7 8 9 10 11 12\n";

}  // namespace

TEST(WrittenFiles, NeverTheSettingsTheLockOrTheInputByAnyName) {
  const CommandFolder folder;
  folder.Write("sets.txt", kSets);
  fs::create_directory("sub");
  fs::create_symlink("zlp.dat", "settings-link");
  fs::create_hard_link("zlp.dat", "settings-copy");
  fs::create_symlink("sets.txt", "sets-link");
  fs::create_hard_link("sets.txt", "sets-copy");
  const std::string settings = "that is ZELPO's settings file, zlp.dat; name another file";
  const std::string lock = "that is ZELPO's lock file, zlp.lck; name another file";
  const std::string input = "that is the file of the sets to import; name another file";
  const struct Case {
    std::vector<std::string> args;
    std::string says;  // after "zelpo COMMAND: OPTION NAME: "
    bool lockHeld;     // a zlp.lck there already
  } cases[] = {
      {{"import", "sets.txt", "--list", "zlp.dat"}, settings, false},
      {{"import", "sets.txt", "--list", "sub/../zlp.dat"}, settings, false},
      {{"import", "sets.txt", "--list", "settings-link"}, settings, false},
      {{"import", "sets.txt", "--list", "settings-copy"}, settings, false},
      {MakeTo("zlp.dat"), settings, false},
      {MakeTo("./settings-copy"), settings, false},
      {MakeTo("zlp.lck"), lock, false},
      {{"import", "sets.txt", "--list", "sub/../zlp.lck"}, lock, true},
      {{"import", "sets.txt", "--list", "sets.txt"}, input, false},
      {{"import", "sets.txt", "--list", "./sub/../sets.txt"}, input, false},
      {{"import", "sets.txt", "--list", "sets-link"}, input, false},
      {{"import", "sets.txt", "--list", "sets-copy"}, input, false},
      {{"import", "sets-link", "--list", "sets-copy"}, input, false},
      {{"report", "--html", "zlp.lck"}, lock, true},
      {{"history", "results.csv", "--html", "settings-link"}, settings, false},
  };
  for (const Case& c : cases) {
    const std::string option = c.args[0] == "make" ? "--list" : c.args[c.args.size() - 2];
    const std::string name = c.args[0] == "make" ? c.args[2] : c.args.back();
    SCOPED_TRACE(c.args[0] + " " + option + " " + name);
    if (c.lockHeld) {
      std::ofstream("zlp.lck");
    } else {
      fs::remove("zlp.lck");
    }
    const std::map<std::string, std::string> before = Folder();
    const Ran run = Zelpo(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zelpo " + c.args[0] + ": " + option + " " + name + ": " + c.says + "\n");
    EXPECT_EQ(Folder(), before);
  }
}

// Renamed over, a pipe or a device would be gone for whatever else uses it.
TEST(WrittenFiles, APipeOrADeviceIsRefusedAndStaysWhatItIs) {
  const CommandFolder folder;
  folder.Write("sets.txt", kSets);
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  const TempDir devices;
  const std::string device = DeviceToAimAt(devices).string();
  const std::string list = Read("DRW-SIX.DAT");
  const struct Case {
    std::vector<std::string> args;
    std::string target;
  } cases[] = {
      {{"import", "sets.txt", "--list", "pipe"}, "pipe"},
      {{"import", "sets.txt", "--list", device}, device},
      {MakeTo("pipe"), "pipe"},
      {MakeTo(device), device},
      {{"report", "--html", "pipe"}, "pipe"},
      {{"history", "results.csv", "--html", device}, device},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.target);
    const Ran run = Zelpo(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string kind = c.target == "pipe" ? "a pipe" : "a device";
    EXPECT_NE(run.err.find("cannot replace " + c.target + ": it is " + kind + ", not a plain file"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(fs::status("pipe").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
  }
  EXPECT_EQ(Read("DRW-SIX.DAT"), list);
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
  }
}

// A writer killed outright leaves its temporary file; the next writer of the
// same file clears it, and only its own.
TEST(WrittenFiles, AWriterClearsTheLeftoversOfItsOwnFileOnly) {
  const std::vector<std::string> leftovers = {"mine.dat.new-AbC123", "DRW-SIX.DAT.new-XyZ789"};
  const struct Case {
    std::vector<std::string> args;
    std::string cleared;
  } cases[] = {
      {{"import", "sets.txt", "--list", "mine.dat"}, "mine.dat.new-AbC123"},
      {{"import", "sets.txt"}, "DRW-SIX.DAT.new-XyZ789"},
      {MakeTo("mine.dat"), "mine.dat.new-AbC123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CommandFolder folder;
    folder.Write("sets.txt", kSets);
    for (const std::string& name : leftovers) folder.Write(name, std::string(4096, '7'));
    const Ran run = Zelpo(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& name : leftovers)
      EXPECT_EQ(fs::exists(name), name != c.cleared) << name;
  }
}

// The writing pass of a long import stops at the signal: the old list stays,
// no temporary file is left, and the run ends with 128 + the signal.
TEST(WrittenFiles, ASignalWhileImportWritesLeavesTheOldListAndNoTemporary) {
  const CommandFolder folder;
  std::string sets;
  for (int i = 0; i < 1000000; ++i) sets += "1 2 3 4 5 6\n";
  folder.Write("sets.txt", sets);
  const std::string list = Read("DRW-SIX.DAT");
  // The signal goes the moment the new list's temporary file is made, as the
  // writing pass begins; a signal after the run is only noted by the test's
  // own watch.
  const SignalWatch late;
  const int events = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(events, 0);
  ASSERT_GE(::inotify_add_watch(events, ".", IN_CREATE), 0);
  std::thread signaller([events] {
    alignas(inotify_event) char buffer[4096];
    for (pollfd ready{events, POLLIN, 0}; ::poll(&ready, 1, 60000) > 0;) {
      const ssize_t got = ::read(events, buffer, sizeof buffer);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::string(event->name).starts_with("DRW-SIX.DAT.new-")) {
          ::kill(::getpid(), SIGINT);
          return;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  });
  const Ran run = Zelpo({"import", "sets.txt"});
  signaller.join();
  ::close(events);
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Read("DRW-SIX.DAT"), list);
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
  }
}

// A name is shown one way in every message, escaped: nothing in it acts on
// the terminal, and the same bytes never read as two names.
TEST(WrittenFiles, EveryMessageShowsANameEscapedOneWay) {
  const CommandFolder folder;
  const std::string name =
      "a\tb\x01"
      "caf\xE9.dat";
  const std::string shown = "a\\x09b\\x01caf\\xe9.dat";
  const std::string input = "caf\xE9\x1b[2J.txt";
  const std::string inputShown = "caf\\xe9\\x1b[2J.txt";
  folder.Write(input, kSets);
  folder.Write("bad.txt", "1 2 3 4 5 99\n");
  const struct Case {
    std::vector<std::string> args;
    std::vector<std::string> names;  // shown, in the order said
  } cases[] = {
      {MakeTo(name), {shown}},
      {{"import", input, "--list", name}, {inputShown, shown}},
      {{"import", "bad.txt", "--list", name}, {shown}},
      {{"report", "--list", name}, {shown}},
      {{"check", "--list", name, "1", "2", "3", "4", "5", "6"}, {}},
      {{"export", "--list", name}, {}},
      {{"history", "results.csv", "--list", name}, {}},
      {{"history", input + "x"}, {inputShown + "x"}},
      {{"report", "--list", name + "x"}, {shown + "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EscapedText(c.args[0] + " " + c.args[1]));
    const Ran run = Zelpo(c.args);
    const std::string said = run.out + run.err;
    std::string lines = said;
    std::erase(lines, '\n');
    EXPECT_EQ(EscapedText(lines), lines) << "no control byte, nothing but UTF-8";
    EXPECT_EQ(said.find("caf\xC3\xA9"), std::string::npos) << said;
    std::size_t at = 0;
    for (const std::string& named : c.names) {
      at = said.find(named, at);
      EXPECT_NE(at, std::string::npos) << named << " in " << said;
    }
  }
}

// A name holding quotes goes into the list's header as text that the list's
// readers take.
TEST(WrittenFiles, AnImportedFilesNameWithQuotesLeavesAListThatReadsBack) {
  const CommandFolder folder;
  folder.Write("the \"big\" one, 2.txt", kSets);
  ASSERT_EQ(Zelpo({"import", "the \"big\" one, 2.txt"}).status, 0);
  const Ran exported = Zelpo({"export"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "n1,n2,n3,n4,n5,n6\n1,2,3,4,5,6\n7,8,9,10,11,12\n");
  const Ran report = Zelpo({"report"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(Read("DRW-SIX.DAT").find("from the 'big' one, 2.txt."), std::string::npos);
}
