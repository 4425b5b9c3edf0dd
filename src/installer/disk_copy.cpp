#include "installer/disk_copy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "files/settings_file.h"

namespace {
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool SameNameIgnoringCase(const std::string& name, const std::string& wanted) {
  return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// The whole file, or the reason it could not be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& reason) {
  File in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  std::string content;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) content.append(buffer, got);
  if (std::ferror(in.get())) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  return content;
}

// Copies the bytes over any older copy, then gives the copy the original's
// permissions where the disk keeps them: a FAT stick refuses them, and the
// copy is good without. A read-only master file (a disk that cannot be
// written) gives a copy its owner can still write, so that the next run can
// replace it. The reason, when it could not be copied.
std::optional<std::string> CopyFileContent(const std::filesystem::path& from, const std::filesystem::path& to) {
  File in(std::fopen(from.c_str(), "rb"), std::fclose);
  if (!in) return std::strerror(errno);
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) return std::strerror(errno);
  int failure = 0;
  errno = 0;
  char buffer[1 << 16];
  std::size_t got = 0;
  while (failure == 0 && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    if (std::fwrite(buffer, 1, got, out) != got) failure = errno ? errno : EIO;
  }
  if (failure == 0 && std::ferror(in.get())) failure = errno ? errno : EIO;
  if (std::fclose(out) != 0 && failure == 0) failure = errno ? errno : EIO;
  if (failure != 0) return std::strerror(failure);
  std::error_code ignored;
  std::filesystem::permissions(
      to, std::filesystem::status(from, ignored).permissions() | std::filesystem::perms::owner_write, ignored);
  return std::nullopt;
}
}  // namespace

std::optional<CopyFailure> MakeDirectory(const std::filesystem::path& folder, const std::string& dosName) {
  std::error_code error;
  std::filesystem::create_directory(folder, error);
  if (!error && std::filesystem::is_directory(folder, error)) return std::nullopt;
  if (!error) error = std::make_error_code(std::errc::not_a_directory);
  return CopyFailure{"Cannot create the directory " + dosName, folder.string(), error.message()};
}

std::optional<CopyFailure> CopyMasterFiles(const std::filesystem::path& master,
                                           const std::filesystem::path& target,
                                           const std::string& targetDosName,
                                           const std::function<void(const std::string&)>& shown,
                                           std::vector<std::filesystem::path>& copied) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator entry(master, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code typeError;
    if (entry->is_regular_file(typeError)) files.push_back(entry->path());
  }
  if (error) return CopyFailure{"Cannot read the master disk in drive A:", master.string(), error.message()};
  // Copying the master disk onto itself would reset the master's own settings.
  if (std::filesystem::equivalent(master, target, error)) {
    return CopyFailure{"Cannot copy to " + targetDosName, target.string(),
                       "it is the master disk itself"};
  }
  error.clear();
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    shown(name);
    const std::filesystem::path copy = target / file.filename();
    // An older copy that links to the master's own file would be emptied by
    // opening it for the copy.
    if (std::error_code same; std::filesystem::equivalent(file, copy, same)) {
      return CopyFailure{"Cannot copy " + name + " to " + targetDosName, copy.string(),
                         "the file cannot be copied onto itself"};
    }
    if (auto reason = CopyFileContent(file, copy)) {
      return CopyFailure{"Cannot copy " + name + " to " + targetDosName, copy.string(), *reason};
    }
    copied.push_back(copy);
  }
  return std::nullopt;
}

std::filesystem::path CopiedSettingsFile(const std::vector<std::filesystem::path>& copied) {
  std::filesystem::path found;
  for (const auto& file : copied) {
    const std::string name = file.filename().string();
    if (name == kSettingsFileName) return file;  // the main program's own spelling first
    if (found.empty() && SameNameIgnoringCase(name, kSettingsFileName)) found = file;
  }
  return found;
}

std::optional<CopyFailure> ResetPoolSize(const std::filesystem::path& settingsFile, const std::string& dosName) {
  std::string reason;
  const std::optional<std::string> content = ReadWholeFile(settingsFile, reason);
  if (!content) return CopyFailure{"Cannot open the copied settings file " + dosName, settingsFile.string(), reason};
  errno = 0;
  if (!ReplaceFileAtomically(settingsFile, WithoutPoolSize(*content))) {
    const int cause = errno;
    return CopyFailure{"Cannot write the copied settings file " + dosName, settingsFile.string(),
                       cause ? std::strerror(cause) : "the file could not be replaced"};
  }
  return std::nullopt;
}
