// The drive letters the installer knows, each mapped to a folder of this
// machine: A: the master disk, B: the removable medium, C: and D: the hard
// disks.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct Drive {
  std::filesystem::path folder;  // empty when the drive cannot be used
  std::string where;             // where it was looked for, when it cannot be used
  std::string problem;           // and why it cannot

  static Drive At(std::filesystem::path folder) { return Drive{std::move(folder), {}, {}}; }
  static Drive Missing(std::string where, std::string problem) {
    return Drive{{}, std::move(where), std::move(problem)};
  }
};

class DriveTable {
 public:
  // 'A' to 'D', either case.
  const Drive& Of(char letter) const { return drives_[Index(letter)]; }
  void Set(char letter, Drive drive) { drives_[Index(letter)] = std::move(drive); }

 private:
  static std::size_t Index(char letter);
  std::array<Drive, 4> drives_;
};

// The drives of this machine: A: the folder of the running program, B: the one
// medium mounted under /media/<user>/ or /run/media/<user>/, C: the home
// folder, D: /opt.
DriveTable RealDriveTable();

// The folder that holds the running program, from the executable's own path.
Drive MasterDisk();
// The removable medium, from a mount table in the form of /proc/self/mounts:
// the one file system mounted directly in /media/<user> or /run/media/<user>.
// None, or more than one, leaves the drive unusable.
Drive RemovableMedium(const std::string& mountTable, const std::string& user);
// HOME, else the home folder of the password database.
Drive HomeFolder();
