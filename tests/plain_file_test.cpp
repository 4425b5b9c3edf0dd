// Replacing the program's files whole: the mode a new version gets, files
// that may not be written, links, the sync of the folder after the rename,
// and the temporary files left by a process that ended before its writers.
#include "files/plain_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "disk_syncs.h"
#include "files/list_file.h"
#include "files/settings_file.h"
#include "temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Every sync of the process, while a test records them: the path synced, its
// length, and what one watched file held at that moment.
struct SyncRecord {
  std::string path;
  bool folder;
  std::string watched;
  off_t size;
};
std::optional<std::vector<SyncRecord>> syncs;
fs::path watchedFile;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const fs::path& file) {
  struct stat facts {};
  return ::lstat(file.c_str(), &facts) == 0 ? facts.st_mode & 07777 : 0;
}

// The two writers of the program's files, each replacing one file with a text.
struct Writer {
  const char* name;
  std::function<bool(const fs::path&, const std::string&)> replace;
};
const Writer kWriters[] = {
    {"whole content", [](const fs::path& file,
                         const std::string& text) { return ReplaceFileAtomically(file, text); }},
    {"list writer",
     [](const fs::path& file, const std::string& text) {
       ListWriter list(file);
       list.WriteQuoted(text);
       return list.Commit();
     }},
};

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};
}  // namespace

namespace {
// Records one sync, data only or whole, of the file or folder behind fd.
int RecordSync(int fd, bool) {
  std::error_code ignored;
  const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored);
  struct stat facts {};
  const off_t size = ::fstat(fd, &facts) == 0 ? facts.st_size : -1;
  syncs->push_back({path.string(), fs::is_directory(path, ignored), Bytes(watchedFile), size});
  return 0;
}
}  // namespace

TEST(FileReplacement, TakesTheOldPlainFilesModeOrANewFiles) {
  struct Case {
    const char* name;
    mode_t umask;
    std::optional<mode_t> old;  // a plain file of this mode
    mode_t expected;
  } cases[] = {
      {"new", 022, std::nullopt, 0644},
      {"new, private umask", 077, std::nullopt, 0600},
      {"new, group umask", 002, std::nullopt, 0644},
      {"old private", 022, 0600, 0600},
      {"old executable", 077, 0751, 0751},
  };
  for (const auto& writer : kWriters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(writer.name) + ", " + c.name);
      TempDir dir;
      const fs::path file = dir / "DRW-SIX.DAT";
      if (c.old) {
        std::ofstream(file) << "old";
        fs::permissions(file, static_cast<fs::perms>(*c.old));
      }
      {
        ScopedUmask mask(c.umask);
        ASSERT_TRUE(writer.replace(file, "new"));
      }
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
      EXPECT_EQ(ModeOf(file), c.expected);
    }
  }
}

// A pipe, a device or a folder renamed over would be gone for whatever uses
// it: each is refused with its name, by the name or through a link.
TEST(FileReplacement, NothingButAPlainFileIsReplaced) {
  TempDir dir;
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink(pipe, dir / "to-pipe");
  const fs::path device = DeviceToAimAt(dir);
  fs::create_symlink(device, dir / "to-device");
  const struct Case {
    fs::path target;
    std::string says;
  } cases[] = {
      {pipe, "cannot replace " + pipe.string() + ": it is a pipe, not a plain file"},
      {dir / "to-pipe", "it is a pipe, not a plain file"},
      {device, "cannot replace " + device.string() + ": it is a device, not a plain file"},
      {dir / "to-device", "it is a device, not a plain file"},
      {dir / "folder", "it is a folder, not a plain file"},
  };
  const std::vector<std::string> before = Names(dir.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string());
    for (const auto& writer : kWriters)
      EXPECT_FALSE(writer.replace(c.target, "new")) << writer.name;
    FileReplacement replacement(c.target);
    EXPECT_FALSE(replacement.Ok());
    EXPECT_NE(replacement.Error().find(c.says), std::string::npos) << replacement.Error();
    ListWriter list(c.target);
    EXPECT_FALSE(list.Commit());
    EXPECT_NE(list.Error().find(c.says), std::string::npos) << list.Error();
  }
  EXPECT_EQ(Names(dir.Path()), before);
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir / "to-device"));
  EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
}

TEST(FileReplacement, AReadOnlyFileIsLeftAsItIs) {
  for (const auto& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    const fs::path file = dir / "zlp.dat";
    std::ofstream(file) << "kept";
    fs::permissions(file, static_cast<fs::perms>(0444));
    EXPECT_FALSE(writer.replace(file, "new"));
    EXPECT_EQ(Bytes(file), "kept");
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"zlp.dat"});
  }
  TempDir dir;
  std::ofstream(dir / "DRW-SIX.DAT") << "kept";
  fs::permissions(dir / "DRW-SIX.DAT", static_cast<fs::perms>(0444));
  ListWriter list(dir / "DRW-SIX.DAT");
  EXPECT_FALSE(list.Ok()) << "refused before a generation begins";
  EXPECT_NE(list.Error().find("Permission denied"), std::string::npos) << list.Error();
}

TEST(FileReplacement, SettingsAreWrittenThroughALinkInTheTargetsFolder) {
  TempDir home;
  TempDir shared;
  const fs::path target = shared / "common.dat";
  std::ofstream(target) << "\" 30\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
  fs::permissions(target, static_cast<fs::perms>(0640));
  for (const fs::path& link : {target, fs::relative(target, home.Path())}) {
    SCOPED_TRACE(link.string());
    fs::remove(home / "zlp.dat");
    fs::create_symlink(link, home / "zlp.dat");
    Settings state;
    ASSERT_TRUE(ReadSettings(state, home.Path()));
    state.poolSize = static_cast<int16_t>(state.poolSize + 1);
    ASSERT_TRUE(WriteSettings(state, home.Path()));
    EXPECT_TRUE(fs::is_symlink(home / "zlp.dat")) << "the link is kept";
    EXPECT_EQ(ParseSettingsFields(Bytes(target))[0], " " + std::to_string(state.poolSize));
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Names(home.Path()), std::vector<std::string>{"zlp.dat"});
    EXPECT_EQ(Names(shared.Path()), std::vector<std::string>{"common.dat"});
  }
  // Other files replace the link itself and leave what it leads to alone.
  ASSERT_TRUE(ReplaceFileAtomically(home / "zlp.dat", "own"));
  EXPECT_FALSE(fs::is_symlink(home / "zlp.dat"));
  EXPECT_EQ(Bytes(home / "zlp.dat"), "own");
  EXPECT_NE(Bytes(target), "own");
}

TEST(FileReplacement, TheFolderIsSyncedAfterTheRename) {
  TempDir home;
  TempDir shared;
  fs::create_symlink(shared / "common.dat", home / "zlp.dat");
  std::ofstream(shared / "common.dat") << "\" 30\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";
  Settings state;
  ASSERT_TRUE(ReadSettings(state, home.Path()));
  state.poolSize = 49;
  struct Case {
    const char* name;
    fs::path folder;
    fs::path file;
    std::function<bool()> replace;
  } cases[] = {
      {"whole content", home.Path(), home / "other.dat",
       [&] { return ReplaceFileAtomically(home / "other.dat", "new"); }},
      {"list writer", home.Path(), home / "DRW-SIX.DAT",
       [&] { return kWriters[1].replace(home / "DRW-SIX.DAT", "new"); }},
      {"settings through a link", shared.Path(), shared / "common.dat",
       [&] { return WriteSettings(state, home.Path()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    watchedFile = c.file;
    syncs.emplace();
    ScopedSyncWatch watch(RecordSync);
    const bool replaced = c.replace();
    std::vector<SyncRecord> seen = std::move(*syncs);
    syncs.reset();
    ASSERT_TRUE(replaced);
    ASSERT_FALSE(seen.empty());
    const SyncRecord& last = seen.back();
    EXPECT_TRUE(last.folder) << last.path;
    EXPECT_EQ(fs::path(last.path), fs::canonical(c.folder));
    EXPECT_EQ(last.watched, Bytes(c.file)) << "the folder is synced once the new file is in place";
  }
}

// A crash just after the rename must find the new content on the disk: the
// new file is synced whole while the old one still has the name.
TEST(FileReplacement, TheNewFileIsSyncedWholeBeforeTheRename) {
  const std::string text = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"";
  for (const auto& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    watchedFile = dir / "DRW-SIX.DAT";
    std::ofstream(watchedFile) << "old";
    syncs.emplace();
    ScopedSyncWatch watch(RecordSync);
    const bool replaced = writer.replace(watchedFile, text);
    std::vector<SyncRecord> seen = std::move(*syncs);
    syncs.reset();
    ASSERT_TRUE(replaced);
    const auto whole = static_cast<off_t>(Bytes(watchedFile).size());
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [&](const SyncRecord& sync) {
                              return !sync.folder && sync.watched == "old" && sync.size == whole;
                            }))
        << "no sync of the " << whole << " new bytes before the rename";
  }
}

TEST(FileReplacement, ASignalsHardEndRemovesOnlyTheTemporariesStillOpen) {
  TempDir dir;
  ASSERT_TRUE(kWriters[1].replace(dir / "DRW-SIX.DAT", "committed"));
  {
    ListWriter list(dir / "DRW-SIX.DAT");
    list.WriteQuoted("half");
    ASSERT_EQ(Names(dir.Path()).size(), 2u);
    RemovePendingTemporaries();
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"DRW-SIX.DAT"});
  }
  EXPECT_EQ(Bytes(dir / "DRW-SIX.DAT"), "\"committed\"\r\n");
}

TEST(LeftoverTemporaries, OnlyThoseOfTheNamedFilesAsTheReplacementNamesThem) {
  TempDir dir;
  TempDir elsewhere;
  std::ofstream(elsewhere / "kept") << "x";
  const std::vector<std::string> removed = {"DRW-SIX.DAT.new-a1B2c3", "zlp.dat.new-XXXXXX"};
  const std::vector<std::string> kept = {
      "DRW-SIX.DAT",           "DRW-SIX.DAT.new-abc12", "DRW-SIX.DAT.new-abc1234",
      "DRW-SIX.DAT.new-ab.c1", "README.new-abcdef",     "DRW-SIX.DAT.old-abcdef",
      "zlp.dat.new-dir123",    "zlp.dat.new-lnk123",    "zlp.lck"};
  for (const auto& name : removed) std::ofstream(dir / name) << "x";
  for (const auto& name : kept) {
    if (name.ends_with("dir123")) {
      fs::create_directory(dir / name);
    } else if (name.ends_with("lnk123")) {
      fs::create_symlink(elsewhere / "kept", dir / name);
    } else {
      std::ofstream(dir / name) << "x";
    }
  }
  RemoveLeftoverTemporaries(dir.Path(), {"DRW-SIX.DAT", "zlp.dat"});
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.Path()), expected);
  EXPECT_TRUE(fs::exists(elsewhere / "kept"));
}
