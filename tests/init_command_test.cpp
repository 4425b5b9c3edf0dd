// zelpo init from a master disk of the test's own: the folder it makes, the
// folders it refuses and those it cannot write.
#include "commands/init_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace {

// Binary mode keeps the \r\n of the settings as it stands, so contents compare byte for byte. A
// file that cannot be opened reads as an empty string, not as an error.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the next line runs; what the file held before is replaced.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Takes in whatever stands in the folder, a link that leads nowhere included, but does not look
// inside subfolders. A set, because a directory is read in no fixed order.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Only the first field changes on the way into a new folder: " 49" here, "0" in the copy. The
// other five must come through as they are.
const std::string kMasterSettings = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";

// A master disk: its program files, and a list and a lock a run left there,
// which are not the program's.
struct Master {
  Master() {
    for (const char* name : {"zelpo", "COPYZLP", "README", "zelpo.1", "COPYZLP.1"})
      Write(disk / name, std::string("the file ") + name);
    Write(disk / "zlp.dat", kMasterSettings);
    Write(disk / "DRW-SIX.DAT", "a list of the master's own run");
  }
  TempDir disk;
  TempDir home;
};

struct InitRun {
  int status;
  std::string out, err;
};

InitRun Init(const std::filesystem::path& folder, const std::filesystem::path& master) {
  std::ostringstream out, err;
  const int status = RunInit(folder, master, out, err);
  return {status, out.str(), err.str()};
}

TEST(InitCommand, MakesAFolderOfTheMasterDisksProgramFilesWithThePoolNotSet) {
  const Master master;
  for (const std::string name : {"ZELPO", "with a blank"}) {
    const std::filesystem::path folder = master.home / name;
    const InitRun run = Init(folder, master.disk.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string said = run.out;  // wrapped at blanks for 80 columns
    // The folder "with a blank" may be broken at its own blanks, so the line ends are turned back
    // into blanks before the path is looked for.
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_NE(said.find(" to " + folder.string() + " (6 files)"), std::string::npos) << run.out;
    // The 6 files of the message are the five program files and zlp.dat. zlp.lck is a seventh name
    // that the count leaves out, and DRW-SIX.DAT stays behind.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"COPYZLP", "COPYZLP.1", "README", "zelpo",
                                                    "zelpo.1", "zlp.dat", "zlp.lck"}));
    EXPECT_EQ(Read(folder / "README"), "the file README");
    EXPECT_EQ(Read(folder / "zlp.dat"), "\"0\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n");
  }
  // A folder that is there is filled, what else it holds left alone.
  const std::filesystem::path mine = master.home / "mine";
  std::filesystem::create_directory(mine);
  Write(mine / "notes.txt", "mine");
  ASSERT_EQ(Init(mine, master.disk.Path()).status, 0);
  EXPECT_EQ(Read(mine / "notes.txt"), "mine");
  EXPECT_EQ(Read(master.disk / "zlp.dat"), kMasterSettings);
}

TEST(InitCommand, AFolderWithAZlpDatOrAMasterWithoutOneIsRefusedWithNothingCopied) {
  const Master master;
  const std::filesystem::path folder = master.home / "ZELPO";
  std::filesystem::create_directory(folder);
  // Whatever stands there by that name, a link that leads nowhere too.
  for (const bool link : {false, true}) {
    // In the first pass there is nothing to remove, which is no error; in the second this takes
    // away the plain file so that the link can have its name.
    std::filesystem::remove(folder / "zlp.dat");
    if (link) {
      // std::filesystem::exists follows links and would say no to this one, so the refusal has to
      // rest on the link itself.
      std::filesystem::create_symlink(master.home / "nowhere", folder / "zlp.dat");
    } else {
      Write(folder / "zlp.dat", "\" 30\",\" 5\",\"\",\" 1\",\"\",\"\"\r\n");
    }
    const InitRun run = Init(folder, master.disk.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zelpo init: " + folder.string() +
                           " already holds a zlp.dat: nothing was copied; start ZELPO there, or "
                           "name another folder\n");
    EXPECT_EQ(Names(folder), std::set<std::string>{"zlp.dat"});
  }
  // The master disk itself holds one.
  EXPECT_EQ(Init(master.disk.Path(), master.disk.Path()).status, 1);

  // Done last, since the refusals above need the master's zlp.dat in its place.
  std::filesystem::remove(master.disk / "zlp.dat");
  const InitRun noMaster = Init(master.home / "other", master.disk.Path());
  EXPECT_EQ(noMaster.status, 1);
  EXPECT_NE(noMaster.err.find("which holds no zlp.dat: it is no master disk"), std::string::npos)
      << noMaster.err;
  EXPECT_FALSE(std::filesystem::exists(master.home / "other"));
}

TEST(InitCommand, AFolderThatCannotBeMadeOrWrittenIsAnError) {
  const Master master;
  Write(master.home / "a file", "");
  // A directory called README stands where the copy of that file has to go.
  std::filesystem::create_directories(master.home / "taken" / "README");
  const struct {
    std::filesystem::path folder;
    std::string said;
  } cases[] = {
      {master.home / "a file" / "ZELPO", "cannot create the directory " +
                                             (master.home / "a file" / "ZELPO").string() +
                                             ": Not a directory"},
      {master.home / "no" / "ZELPO", ": No such file or directory"},
      // A folder even root cannot write in.
      {"/proc/self", "cannot copy COPYZLP to /proc/self (/proc/self/COPYZLP): "},
      {master.home / "taken", "cannot copy README to " + (master.home / "taken").string() + " (" +
                                  (master.home / "taken" / "README").string() +
                                  "): Is a directory"},
  };
  for (const auto& c : cases) {
    const InitRun run = Init(c.folder, master.disk.Path());
    EXPECT_EQ(run.status, 1) << c.folder;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("zelpo init: "), 0u) << run.err;
  }
  // A zlp.dat left by the failed run would have the next try refused as a folder that already
  // holds one.
  EXPECT_FALSE(std::filesystem::exists(master.home / "taken" / "zlp.dat"));
}

}  // namespace
