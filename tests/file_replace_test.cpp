// What replacing the settings and the list leaves on disk: the new content
// synced before it takes the old file's name, and the settings' mode kept.
//
// The test program's own rename, fsync and fdatasync stand in for the C
// library's (the program is linked into it): each passes the call on to the
// system and, while a test watches, notes which file it touched and how long
// the file was then.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "main/list_file.h"
#include "main/settings_file.h"
#include "temp_dir.h"

namespace {

struct FileEvent {
  bool rename;  // else a sync
  dev_t device;
  ino_t inode;
  off_t size;
  std::string target;  // of a rename
};

std::atomic<bool> watching{false};
std::mutex eventsLock;
std::vector<FileEvent> events;

void Note(bool rename, const struct stat& facts, std::string target = {}) {
  if (!watching) return;
  std::lock_guard<std::mutex> hold(eventsLock);
  events.push_back({rename, facts.st_dev, facts.st_ino, facts.st_size, std::move(target)});
}

void NoteSync(int fd) {
  struct stat facts {};
  if (watching && ::fstat(fd, &facts) == 0) Note(false, facts);
}

}  // namespace

extern "C" int fsync(int fd) {
  NoteSync(fd);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  NoteSync(fd);
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

extern "C" int rename(const char* from, const char* to) {
  struct stat facts {};
  if (watching && ::stat(from, &facts) == 0) Note(true, facts, to);
  return static_cast<int>(::syscall(SYS_rename, from, to));
}

namespace {

// Notes the calls for the lifetime of the object.
struct Watch {
  Watch() {
    std::lock_guard<std::mutex> hold(eventsLock);
    events.clear();
    watching = true;
  }
  ~Watch() { watching = false; }

  // Whether the file that was renamed to the name had been synced, at the
  // length it had when it was renamed, before the rename.
  testing::AssertionResult SyncedBeforeRenameTo(const std::filesystem::path& name) {
    std::lock_guard<std::mutex> hold(eventsLock);
    for (std::size_t i = 0; i < events.size(); ++i) {
      const FileEvent& renamed = events[i];
      if (!renamed.rename || renamed.target != name.string()) continue;
      for (std::size_t j = 0; j < i; ++j) {
        const FileEvent& sync = events[j];
        if (!sync.rename && sync.device == renamed.device && sync.inode == renamed.inode &&
            sync.size == renamed.size) {
          return testing::AssertionSuccess();
        }
      }
      return testing::AssertionFailure() << "renamed at " << renamed.size << " bytes without a sync of them";
    }
    return testing::AssertionFailure() << "never renamed to " << name;
  }
};

TEST(FileReplace, TheNewContentIsOnDiskBeforeItTakesTheOldName) {
  struct Case {
    const char* name;
    std::size_t lines;  // of the list; 0: the settings
  } cases[] = {{"settings", 0}, {"a list of one line", 1}, {"a list of many chunks", 200'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.Path() / (c.lines == 0 ? "zlp.dat" : kListFileName);
    ASSERT_TRUE(ReplaceFileAtomically(file, "old\r\n"));  // an old file to replace
    Watch watch;
    if (c.lines == 0) {
      ASSERT_TRUE(ReplaceFileAtomically(file, "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n"));
    } else {
      ListWriter writer(file);
      for (std::size_t n = 0; n < c.lines; ++n) writer.WriteQuoted("  1  2  3  4  5  6");
      ASSERT_TRUE(writer.Commit());
    }
    EXPECT_TRUE(watch.SyncedBeforeRenameTo(file));
  }
}

TEST(FileReplace, RewrittenSettingsKeepTheirModeAndNewOnesGetTheUsualOne) {
  TempDir dir;
  const auto file = dir.Path() / "zlp.dat";
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(ReplaceFileAtomically(file, "one\r\n"));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0644));
  for (const auto mode : {std::filesystem::perms(0600), std::filesystem::perms(0664)}) {
    std::filesystem::permissions(file, mode);
    ASSERT_TRUE(ReplaceFileAtomically(file, "two\r\n"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), mode);
  }
  ::umask(mask);
}

}  // namespace
