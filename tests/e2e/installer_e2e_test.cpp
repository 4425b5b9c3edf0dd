// The installer on a real terminal: COPYZLP run from a master disk of the
// test's own installs to hard disk C: (a temporary home folder), and the
// installed zelpo then asks for the highest number.
#include <filesystem>
#include <string>

#include "program_run.h"
#include "scratch_dir.h"
#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {

// Pool 49, draw 7, monochrome: every field differs from what the reset writes.
const std::string kMasterSettings = "\" 49\",\" 7\",\"\",\" 0\",\"\",\"\"\r\n";
const std::string kInstalledSettings = "\"0\",\" 7\",\"\",\" 0\",\"\",\"\"\r\n";

// A master disk of the test's own (the built one with the settings above)
// and a home folder for drive C:.
struct InstallRig {
  InstallRig() {
    fs::copy(DISK_DIR, master, fs::copy_options::recursive);
    WriteBytes(master / "zlp.dat", kMasterSettings);
    fs::create_directory(home);
  }
  // COPYZLP to C:, up to the screen after the copy; a shell line can set the
  // process up before it starts.
  TmuxOptions Copyzlp(const std::string& before = "") const {
    TmuxOptions options{.dir = root.Path(), .env = {{"HOME", home.string()}}};
    const std::string program = (master / "COPYZLP").string();
    if (before.empty()) {
      options.command = {program};
    } else {
      options.command = {"sh", "-c", before + "; exec '" + program + "'"};
    }
    return options;
  }
  static testing::AssertionResult CopyToDriveC(TmuxSession& s) {
    if (auto shown = s.WaitFor(" This ZELPO master disk must be located in drive A: "); !shown)
      return shown;
    s.Keys("Enter");
    if (auto shown = s.WaitFor("H -- to copy to a hard disk drive."); !shown) return shown;
    s.Send("H");
    if (auto shown = s.WaitFor("Type the letter corresponding the hard drive location"); !shown)
      return shown;
    s.Send("C");
    if (auto shown = s.WaitFor("ZELPO-COPY establishes a new subdirectory"); !shown) return shown;
    s.Keys("Enter");
    return testing::AssertionSuccess();
  }
  // The names in the installed folder that are temporary files.
  std::string TemporaryFiles() const {
    std::string names;
    for (const auto& entry : fs::directory_iterator(installed)) {
      if (entry.path().filename().string().find(".new-") != std::string::npos)
        names += entry.path().filename().string() + " ";
    }
    return names;
  }

  ScratchDir root;
  fs::path master = root / "master";
  fs::path home = root / "home";
  fs::path installed = home / "ZELPO";
};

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
  ASSERT_TRUE(s.WaitFor("What is the highest number which can be drawn in this",
                        std::chrono::milliseconds(8000)));
  EXPECT_EQ(s.Text(12, 38, 2), "__");
}

// zelpo where there is no zlp.dat says how to get one, and zelpo init,
// started as installed (through a link in a bin folder), makes the folder
// COPYZLP makes, from the master disk the link leads to.
TEST(InstallerE2e, ZelpoWithoutAFolderSaysHowToMakeOneAndInitMakesItAsCopyzlpDoes) {
  const InstallRig rig;
  const ProgramRun bare = RunProgram((rig.master / "zelpo").string(), {}, rig.home);
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.err, "zlp.dat not found in " + rig.home.string() +
                          ": start ZELPO in its own directory, or make one with COPYZLP or with "
                          "zelpo init [DIR]\n");

  fs::create_directory(rig.root / "bin");
  fs::create_symlink(rig.master / "zelpo", rig.root / "bin" / "zelpo");
  const ProgramRun init =
      RunProgram((rig.root / "bin" / "zelpo").string(), {"init", "ZELPO"}, rig.home);
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_NE(init.out.find("ZELPO copied from " + rig.master.string()), std::string::npos)
      << init.out;
  for (const auto& entry : fs::directory_iterator(rig.master)) {
    if (!entry.is_regular_file() || entry.path().filename() == "zlp.dat") continue;
    EXPECT_EQ(ReadBytes(rig.installed / entry.path().filename()), ReadBytes(entry.path()))
        << entry.path();
  }
  EXPECT_EQ(ReadBytes(rig.installed / "zlp.dat"), kInstalledSettings);
  EXPECT_EQ(ReadBytes(rig.master / "zlp.dat"), kMasterSettings);

  // Once there, it is not made again, and the master disk is never written.
  WriteBytes(rig.installed / "zlp.dat", kMasterSettings);
  for (const fs::path& folder : {rig.installed, rig.master}) {
    const ProgramRun again =
        RunProgram((rig.master / "zelpo").string(), {"init", folder.string()}, rig.home);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find(" already holds a zlp.dat: nothing was copied"), std::string::npos)
        << again.err;
  }
  EXPECT_EQ(ReadBytes(rig.installed / "zlp.dat"), kMasterSettings);
  EXPECT_EQ(ReadBytes(rig.master / "zlp.dat"), kMasterSettings);
}

TEST(InstallerE2e, AReinstallKeepsTheUsersListAndCopiesNoListOrTemporaryFileOfTheMaster) {
  InstallRig rig;
  // What runs of zelpo on the master disk left there.
  WriteBytes(rig.master / "DRW-SIX.DAT", "a list made on the master disk\r\n");
  WriteBytes(rig.master / "DRW-SIX.DAT.new-Ab12Cd", "half a list\r\n");
  fs::create_directory(rig.installed);
  WriteBytes(rig.installed / "DRW-SIX.DAT", "the user's own list\r\n");
  WriteBytes(rig.installed / "zelpo", "an older zelpo");
  {
    TmuxSession s(rig.Copyzlp());
    ASSERT_TRUE(InstallRig::CopyToDriveC(s));
    ASSERT_TRUE(s.WaitFor("Whenever you want to use ZELPO"));
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("Copying completed - type any key to terminate"));
    s.Send("x");
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 0);
  }
  EXPECT_EQ(ReadBytes(rig.installed / "DRW-SIX.DAT"), "the user's own list\r\n");
  EXPECT_EQ(ReadBytes(rig.installed / "zelpo"), ReadBytes(rig.master / "zelpo"));
  EXPECT_EQ(ReadBytes(rig.installed / "zlp.dat"), kInstalledSettings);
  EXPECT_EQ(rig.TemporaryFiles(), "");
}

TEST(InstallerE2e, AnInstalledFileThatLinksIntoTheMasterDiskIsRefusedWithTheReason) {
  InstallRig rig;
  fs::create_directory(rig.installed);
  fs::create_symlink(rig.master / "zlp.dat", rig.installed / "README");
  TmuxSession s(rig.Copyzlp());
  ASSERT_TRUE(InstallRig::CopyToDriveC(s));
  ASSERT_TRUE(s.WaitFor(" ZELPO could not be copied "));
  EXPECT_TRUE(s.Contains("Cannot copy README to C:\\ZELPO"));
  EXPECT_TRUE(s.Contains("it is a link into the master disk"));
  s.Send("x");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 1);
  EXPECT_EQ(ReadBytes(rig.master / "zlp.dat"), kMasterSettings);
  EXPECT_TRUE(fs::is_symlink(rig.installed / "README"));
  EXPECT_FALSE(fs::exists(rig.installed / "zelpo")) << "nothing is copied once a copy is refused";
}

TEST(InstallerE2e, AReinstallOnAFullDiskLeavesTheWorkingProgramWhole) {
  InstallRig rig;
  fs::create_directory(rig.installed);
  const std::string oldProgram = ReadBytes(rig.master / "zelpo") + "an older build";
  WriteBytes(rig.installed / "zelpo", oldProgram);
  WriteBytes(rig.installed / "COPYZLP", "an older COPYZLP");
  // No file of COPYZLP may grow past 64 kilobytes: both programs are larger.
  TmuxSession s(rig.Copyzlp("trap '' XFSZ; ulimit -f 128"));
  ASSERT_TRUE(InstallRig::CopyToDriveC(s));
  ASSERT_TRUE(s.WaitFor(" ZELPO could not be copied "));
  EXPECT_TRUE(s.Contains("Cannot copy COPYZLP to C:\\ZELPO"));
  EXPECT_TRUE(s.Contains("File too large"));
  s.Send("x");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 1);
  EXPECT_EQ(ReadBytes(rig.installed / "COPYZLP"), "an older COPYZLP");
  EXPECT_EQ(ReadBytes(rig.installed / "zelpo"), oldProgram);
  EXPECT_EQ(rig.TemporaryFiles(), "");
}

}  // namespace
