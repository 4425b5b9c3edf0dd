// The installer on a real terminal: COPYZLP run from a master disk of the
// test's own installs to hard disk C: (a temporary home folder), and the
// installed zelpo then asks for the highest number.
#include <filesystem>
#include <string>

#include "scratch_dir.h"
#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {

// Pool 49, draw 7, monochrome: every field differs from what the reset writes.
const std::string kMasterSettings = "\" 49\",\" 7\",\"\",\" 0\",\"\",\"\"\r\n";
const std::string kInstalledSettings = "\"0\",\" 7\",\"\",\" 0\",\"\",\"\"\r\n";

TEST(InstallerE2e, InstallsToDriveCAndTheCopyAsksForTheHighestNumber) {
  ScratchDir root;
  const fs::path master = root / "master";
  const fs::path home = root / "home";
  const fs::path installed = home / "ZELPO";
  fs::copy(DISK_DIR, master, fs::copy_options::recursive);
  WriteBytes(master / "zlp.dat", kMasterSettings);
  fs::create_directory(home);
  ASSERT_TRUE(fs::exists(master / "COPYZLP"));

  {
    // Started from another folder: drive A: is where COPYZLP itself lies.
    TmuxSession s({.command = {(master / "COPYZLP").string()},
                   .dir = root.Path(),
                   .env = {{"HOME", home.string()}}});
    ASSERT_TRUE(s.WaitFor(" This ZELPO master disk must be located in drive A: "));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("H -- to copy to a hard disk drive."));
    s.Send("H");
    ASSERT_TRUE(s.WaitFor("Type the letter corresponding the hard drive location"));
    // Only ever C: here: D: is /opt of this machine.
    s.Send("C");
    ASSERT_TRUE(s.WaitFor("ZELPO-COPY establishes a new subdirectory"));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("Whenever you want to use ZELPO"));
    EXPECT_EQ(s.Row(11), std::string(29, ' ') + "CD \\ZELPO" + std::string(42, ' '));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("Copying completed - type any key to terminate"));
    s.Send("x");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 0);
  }

  int files = 0;
  for (const auto& entry : fs::directory_iterator(master)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path copy = installed / entry.path().filename();
    SCOPED_TRACE(copy.string());
    ASSERT_TRUE(fs::is_regular_file(copy));
    if (entry.path().filename() != "zlp.dat") {
      EXPECT_EQ(ReadBytes(copy), ReadBytes(entry.path()));
    }
  }
  EXPECT_GE(files, 4);  // both programs, the settings file and the README
  EXPECT_EQ(ReadBytes(installed / "zlp.dat"), kInstalledSettings);
  EXPECT_EQ(ReadBytes(master / "zlp.dat"), kMasterSettings);

  TmuxSession s({.command = {(installed / "zelpo").string()},
                 .dir = installed,
                 .env = {{"HOME", home.string()}}});
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("What is the highest number which can be drawn in this", std::chrono::milliseconds(8000)));
  EXPECT_EQ(s.Text(12, 38, 2), "__");
}

}  // namespace
