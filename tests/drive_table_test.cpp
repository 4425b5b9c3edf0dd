#include "installer/drive_table.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

TEST(DriveTable, RemovableMediumIsTheOneMountedForTheUser) {
  const std::string none = "/media/ann/ or /run/media/ann/";
  struct Case {
    const char* name;
    std::string mounts;
    std::string user;
    std::string folder;
    std::string where;
    std::string problem;
  } cases[] = {
      {"nothing mounted", "/dev/vda / ext4 rw 0 0\nproc /proc proc rw 0 0\n", "ann", "", none,
       "no removable medium is mounted there"},
      {"one stick", "/dev/vda / ext4 rw 0 0\n/dev/sdb1 /media/ann/STICK vfat rw 0 0\n", "ann",
       "/media/ann/STICK", "", ""},
      {"blank in the label", "/dev/sdb1 /run/media/ann/MY\\040DISK vfat rw 0 0\n", "ann",
       "/run/media/ann/MY DISK", "", ""},
      {"mounted twice on one point",
       "/dev/sdb1 /media/ann/S vfat rw 0 0\n/dev/sdc1 /media/ann/S vfat rw 0 0\n", "ann",
       "/media/ann/S", "", ""},
      {"another user's stick", "/dev/sdb1 /media/bob/STICK vfat rw 0 0\n", "ann", "", none,
       "no removable medium is mounted there"},
      {"not directly in the user's folder",
       "/dev/sdb1 /media/ann/a/b vfat rw 0 0\n/dev/sdc1 /media/ann vfat rw 0 0\n", "ann", "", none,
       "no removable medium is mounted there"},
      {"two media", "/dev/sdb1 /run/media/ann/B vfat rw 0 0\n/dev/sdc1 /media/ann/A vfat rw 0 0\n",
       "ann", "", "/media/ann/A, /run/media/ann/B", "more than one removable medium is mounted"},
      {"no user name", "/dev/sdb1 /media/STICK vfat rw 0 0\n", "", "", "/media/<user>/",
       "the name of this user is not known"},
  };
  for (const auto& c : cases) {
    const Drive drive = RemovableMedium(c.mounts, c.user);
    EXPECT_EQ(drive.folder, c.folder) << c.name;
    EXPECT_EQ(drive.where, c.where) << c.name;
    EXPECT_EQ(drive.problem, c.problem) << c.name;
  }
}

TEST(DriveTable, HomeFolderFromHomeElseThePasswordDatabase) {
  const char* saved = std::getenv("HOME");
  const std::optional<std::string> home = saved ? std::optional<std::string>(saved) : std::nullopt;

  ::setenv("HOME", "/somewhere/else", 1);
  EXPECT_EQ(HomeFolder().folder, "/somewhere/else");
  ::unsetenv("HOME");
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(HomeFolder().folder, entry->pw_dir);
  ::setenv("HOME", "", 1);
  EXPECT_EQ(HomeFolder().folder, entry->pw_dir);

  if (home) {
    ::setenv("HOME", home->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

TEST(DriveTable, MasterDiskHoldsTheRunningProgram) {
  const Drive master = MasterDisk();
  ASSERT_FALSE(master.folder.empty()) << master.problem;
  EXPECT_TRUE(std::filesystem::exists(master.folder / "unit_tests"));
}

TEST(DriveTable, RealTableMapsTheHardDisks) {
  const DriveTable table = RealDriveTable();
  EXPECT_EQ(table.Of('D').folder, "/opt");
  EXPECT_EQ(table.Of('c').folder, HomeFolder().folder);
  EXPECT_EQ(table.Of('A').folder, MasterDisk().folder);
}
