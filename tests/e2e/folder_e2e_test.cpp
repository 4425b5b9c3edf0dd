// zelpo and its folder: a settings file that is no plain file, one made
// read-only and one shared by a link, a second copy started in a folder where
// one runs, and the temporary files of a copy that was killed.
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

// zelpo in the folder, its status shown after it, the pane kept open.
TmuxOptions ZelpoThenStatus(const std::filesystem::path& dir) {
  return {.command = {"sh", "-c", "'" ZELPO_BINARY "'; echo STATUS=$?; exec sleep 30"}, .dir = dir};
}

TEST(FolderE2e, ASettingsFileThatIsNoPlainFileIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
  } cases[] = {
      {"a folder",
       [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
      {"a pipe", [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0644); }},
      {"a link to a device",
       [](const std::filesystem::path& file) {
         std::filesystem::create_symlink("/dev/zero", file);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.make(dir / "zlp.dat");
    TmuxSession s(ZelpoThenStatus(dir.Path()));
    ASSERT_TRUE(s.WaitFor("STATUS=1"));
    const std::string message =
        "zlp.dat in " + dir.Path().string() + " cannot be read: ZELPO needs it to start";
    EXPECT_EQ(s.Text(1, 1, static_cast<int>(message.size())), message);
    EXPECT_EQ(s.Row(2).substr(0, 8), "STATUS=1");
  }
}

TEST(FolderE2e, AReadOnlySettingsFileIsReportedAndLeftAsItWas) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  std::filesystem::permissions(dir / "zlp.dat", std::filesystem::perms(0444));
  TmuxSession s(Zelpo(dir.Path()));
  ASSERT_TRUE(ReachMainMenu(s));
  s.Keys("Space");  // colour off, to be saved
  EXPECT_TRUE(s.WaitFor("The settings file zlp.dat cannot be written here."));
  EXPECT_EQ(ReadBytes(dir / "zlp.dat"), kSettings49);
  EXPECT_EQ(std::filesystem::status(dir / "zlp.dat").permissions(), std::filesystem::perms(0444));
}

TEST(FolderE2e, ASettingsFileSharedByALinkStaysShared) {
  ScratchDir dir;
  ScratchDir shared;
  WriteBytes(shared / "settings", kSettings49);
  std::filesystem::create_symlink(shared / "settings", dir / "zlp.dat");
  TmuxSession s(Zelpo(dir.Path()));
  ASSERT_TRUE(ReachMainMenu(s));
  s.Keys("Space");  // colour off, saved
  const std::string monochrome = "\" 49\",\" 6\",\"\",\" 0\",\"\",\"\"\r\n";
  EXPECT_TRUE(s.WaitUntil([&] { return ReadBytes(shared / "settings") == monochrome; },
                          "the shared file saved"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "zlp.dat"));
  EXPECT_EQ(Listing(shared.Path()), "settings ");
}

TEST(FolderE2e, ASecondCopyInTheFolderIsRefusedAndTouchesNothing) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49DrawOf7);
  TmuxSession first(Zelpo(dir.Path()));
  // In the middle of a generation, with its new list beside the settings.
  ASSERT_TRUE(StartLongGeneration(first, dir.Path()));
  const std::string files = Listing(dir.Path());

  TmuxSession second(ZelpoThenStatus(dir.Path()));
  ASSERT_TRUE(second.WaitFor("STATUS=1"));
  EXPECT_EQ(second.Row(1).substr(0, 39), "ZELPO is already running in this folder");
  EXPECT_FALSE(second.AlternateScreen());
  EXPECT_EQ(Listing(dir.Path()), files) << "the first copy's new list is left to it";
  EXPECT_EQ(ReadBytes(dir / "zlp.dat"), kSettings49DrawOf7);

  // The first copy goes on; once it has ended, the folder is free again.
  first.Keys("Escape");
  ASSERT_TRUE(first.WaitFor("Are you sure you want to return to the menu?"));
  first.Send("y");
  ASSERT_TRUE(first.WaitFor(kMenuFooter));
  first.Send("5");
  ASSERT_TRUE(first.WaitForExit());
  TmuxSession third(Zelpo(dir.Path()));
  EXPECT_TRUE(ReachMainMenu(third));
}

TEST(FolderE2e, TheNextStartRemovesWhatAKilledCopyLeft) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49DrawOf7);
  const std::string previous = "\"an older list\"\r\n";
  WriteBytes(dir / "DRW-SIX.DAT", previous);
  {
    TmuxSession killed(Zelpo(dir.Path()));
    ASSERT_TRUE(StartLongGeneration(killed, dir.Path()));
    killed.Signal(SIGKILL);
    ASSERT_TRUE(killed.WaitForExit());
  }
  WriteBytes(dir / "zlp.dat.new-Ab12Cd", "a settings file half written");
  ASSERT_EQ(NewListFiles(dir.Path()), 1);

  TmuxSession s(Zelpo(dir.Path()));
  ASSERT_TRUE(ReachMainMenu(s));
  EXPECT_EQ(Listing(dir.Path()), "DRW-SIX.DAT zlp.dat zlp.lck ");
  EXPECT_EQ(ReadBytes(dir / "DRW-SIX.DAT"), previous);
}

}  // namespace
