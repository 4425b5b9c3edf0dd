// One copy of ZELPO to a folder: the lock file, what may stand in its place,
// and the command line's make that keeps to it like the screen program.
#include "files/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FolderLock, AnythingButAPlainFileInItsPlaceStopsTheProgram) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& lock, const fs::path& elsewhere);
    const char* is;
  } cases[] = {
      {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); },
       "a folder"},
      {"a pipe", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0644); },
       "a pipe"},
      {"a link that leads nowhere",
       [](const fs::path& lock, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "gone", lock);
       },
       "a link that leads nowhere"},
      {"a link to a folder",
       [](const fs::path& lock, const fs::path& elsewhere) { fs::create_symlink(elsewhere, lock); },
       "a link to something that is not a plain file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir, elsewhere;
    c.make(dir / kLockFileName, elsewhere.Path());
    const FolderLock lock(dir.Path());
    EXPECT_EQ(lock.State(), FolderLock::Hold::kNotAPlainFile);
    EXPECT_NE(lock.NotAPlainFileReason().find((dir / kLockFileName).string() + " is " + c.is),
              std::string::npos)
        << lock.NotAPlainFileReason();
    EXPECT_FALSE(fs::exists(elsewhere / "gone")) << "nothing is made through a link";
  }
}

TEST(FolderLock, APlainFileOrALinkToOneHoldsTheFolderOnce) {
  const TempDir dir, elsewhere;
  {
    const FolderLock first(dir.Path());
    EXPECT_EQ(first.State(), FolderLock::Hold::kOurs);
    EXPECT_TRUE(fs::is_regular_file(dir / kLockFileName));
    const FolderLock second(dir.Path());
    EXPECT_EQ(second.State(), FolderLock::Hold::kOtherCopy);
  }
  EXPECT_EQ(FolderLock(dir.Path()).State(), FolderLock::Hold::kOurs) << "let go at the end";
  fs::remove(dir / kLockFileName);
  std::ofstream(elsewhere / "shared.lck") << "";
  fs::create_symlink(elsewhere / "shared.lck", dir / kLockFileName);
  const FolderLock linked(dir.Path());
  EXPECT_EQ(linked.State(), FolderLock::Hold::kOurs);
  EXPECT_EQ(FolderLock(elsewhere.Path() / "..").State(), FolderLock::Hold::kOurs);
}

// Both subcommands that write the list hold the folder as the screen program does.
TEST(FolderLock, MakeAndImportLeaveAHeldFolderAndItsListAlone) {
  for (const std::string command : {"make", "import"}) {
    SCOPED_TRACE(command);
    const TempDir dir;
    const std::string list = (dir / "DRW-SIX.DAT").string();
    const std::string sets = (dir / "sets.txt").string();
    std::ofstream(sets) << "1 2 3 4 5 6\n7 8 9 10 11 12\n";
    const std::string old = "\"an older list\"\r\n";
    auto run = [&](std::string& err) {
      std::ofstream(list, std::ios::binary) << old;
      std::vector<const char*> argv = {"zelpo", command.c_str(), "--pool",    "49", "--draw",
                                       "6",     "--list",        list.c_str()};
      if (command == "make") {
        argv.insert(argv.end(), {"--cover", "2:2", "--hot", "1-8", "--seconds", "0.05"});
      } else {
        argv.push_back(sets.c_str());
      }
      std::ostringstream out, errors;
      const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
      err = errors.str();
      return status;
    };
    std::string err;
    {
      const FolderLock screenProgram(dir.Path());
      ASSERT_EQ(screenProgram.State(), FolderLock::Hold::kOurs);
      EXPECT_EQ(run(err), 1);
      EXPECT_EQ(err, "zelpo " + command + ": ZELPO is already running in this folder; " + list +
                         " is unchanged\n");
      EXPECT_EQ(Read(list), old);
    }
    fs::remove(dir / kLockFileName);
    fs::create_directory(dir / kLockFileName);
    EXPECT_EQ(run(err), 1);
    EXPECT_NE(err.find(kLockFileName), std::string::npos) << err;
    EXPECT_EQ(Read(list), old);
    fs::remove(dir / kLockFileName);
    EXPECT_EQ(run(err), 0) << err;
    EXPECT_NE(Read(list), old);
  }
}

}  // namespace
