#include "installer/drive_table.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "files/disk_copy.h"

namespace {
// The mount table writes blanks, tabs, line ends and backslashes in mount
// points as a backslash and three octal digits.
std::string UnescapeMountPoint(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool escape = text[i] == '\\' && i + 3 < text.size() &&
                        text.find_first_not_of("01234567", i + 1) >= i + 4;
    if (escape) {
      plain.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8)));
      i += 3;
    } else {
      plain.push_back(text[i]);
    }
  }
  return plain;
}

const passwd* UserEntry() { return ::getpwuid(::getuid()); }

std::string UserName() {
  if (const passwd* entry = UserEntry(); entry && entry->pw_name && *entry->pw_name)
    return entry->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

std::string ReadMountTable() {
  std::ifstream in("/proc/self/mounts");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::size_t DriveTable::Index(char letter) {
  const int index = (letter | 0x20) - 'a';
  return index >= 0 && index < 4 ? static_cast<std::size_t>(index) : 0;
}

Drive MasterDisk() {
  std::string reason;
  const std::filesystem::path folder = ProgramFolder(reason);
  if (folder.empty()) return Drive::Missing("/proc/self/exe", reason);
  return Drive::At(folder);
}

Drive RemovableMedium(const std::string& mountTable, const std::string& user) {
  if (user.empty()) return Drive::Missing("/media/<user>/", "the name of this user is not known");
  const std::filesystem::path roots[] = {std::filesystem::path("/media") / user,
                                         std::filesystem::path("/run/media") / user};
  std::set<std::filesystem::path> media;
  std::istringstream lines(mountTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device;
    std::string mountPoint;
    if (!(fields >> device >> mountPoint)) continue;
    const std::filesystem::path point = UnescapeMountPoint(mountPoint);
    for (const auto& root : roots) {
      if (point.parent_path() == root) media.insert(point);
    }
  }
  if (media.size() == 1) return Drive::At(*media.begin());
  if (media.empty()) {
    return Drive::Missing(roots[0].string() + "/ or " + roots[1].string() + "/",
                          "no removable medium is mounted there");
  }
  std::string found;
  for (const auto& medium : media) found += (found.empty() ? "" : ", ") + medium.string();
  return Drive::Missing(found, "more than one removable medium is mounted");
}

Drive HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return Drive::At(home);
  if (const passwd* entry = UserEntry(); entry && entry->pw_dir && *entry->pw_dir) {
    return Drive::At(entry->pw_dir);
  }
  return Drive::Missing("HOME", "no home folder is known for this user");
}

DriveTable RealDriveTable() {
  DriveTable table;
  table.Set('A', MasterDisk());
  table.Set('B', RemovableMedium(ReadMountTable(), UserName()));
  table.Set('C', HomeFolder());
  table.Set('D', Drive::At("/opt"));
  return table;
}
