#include "files/disk_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <system_error>

#include "files/plain_file.h"
#include "files/settings_file.h"

namespace {
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool SameNameIgnoringCase(const std::string& name, const std::string& wanted) {
  return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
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

// The program's files on the master disk, names compared without regard to
// case: both programs, the shipped settings file, the README and the manual
// pages. Anything else there (a list made by a run of the program, its
// temporary files) belongs to that run and is never copied.
constexpr const char* kProgramFiles[] = {"zelpo",  "COPYZLP", kSettingsFileName,
                                         "README", "zelpo.1", "COPYZLP.1"};

bool IsProgramFile(const std::string& name) {
  return std::any_of(std::begin(kProgramFiles), std::end(kProgramFiles),
                     [&name](const char* wanted) { return SameNameIgnoringCase(name, wanted); });
}

// True when the path, its links followed, is the folder or lies inside it.
bool LeadsInto(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const std::filesystem::path inside = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  return std::mismatch(inside.begin(), inside.end(), real.begin(), real.end()).first ==
         inside.end();
}

// Copies the bytes into a new file beside the older copy and renames it over
// that, so that a copy that fails halfway (a full disk) leaves the older copy
// whole, and a link is replaced, never written through. The copy gets the
// original's permissions where the disk keeps them: a FAT stick refuses
// them, and the copy is good without. A read-only master file (a disk that
// cannot be written) gives a copy its owner can still write, so that the
// next run can replace it. The reason, when it could not be copied.
std::optional<std::string> CopyFileContent(const std::filesystem::path& from,
                                           const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return std::strerror(errno);
  struct stat source {};
  const mode_t mode = ::fstat(in, &source) == 0 ? (source.st_mode & 07777) | S_IWUSR : 0644;
  FileReplacement copy(to);
  if (copy.Ok()) ::fchmod(copy.Descriptor(), mode);
  std::vector<char> buffer(1 << 16);
  while (copy.Ok()) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0) {
      copy.Fail("read", errno);
      break;
    }
    copy.Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  ::close(in);
  if (copy.Ok() && copy.Commit()) return std::nullopt;
  return std::strerror(copy.ErrorNumber() ? copy.ErrorNumber() : EIO);
}
}  // namespace

std::filesystem::path ProgramFolder(std::string& reason) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    reason = error.message();
    return {};
  }
  return program.parent_path();
}

std::optional<CopyFailure> MakeDirectory(const std::filesystem::path& folder,
                                         const std::string& dosName) {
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
    if (entry->is_regular_file(typeError) && IsProgramFile(entry->path().filename().string())) {
      files.push_back(entry->path());
    }
  }
  if (error)
    return CopyFailure{"Cannot read the master disk in drive A:", master.string(), error.message()};
  // Copying the master disk onto itself would reset the master's own settings.
  if (std::filesystem::equivalent(master, target, error)) {
    return CopyFailure{"Cannot copy to " + targetDosName, target.string(),
                       "it is the master disk itself"};
  }
  if (LeadsInto(target, master)) {
    return CopyFailure{"Cannot copy to " + targetDosName, target.string(),
                       "it leads into the master disk"};
  }
  error.clear();
  std::sort(files.begin(), files.end());
  // Every older copy is looked at before anything is copied, so that a copy
  // refused for one of them leaves all of them as they were.
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    const std::filesystem::path copy = target / file.filename();
    // The older copy is the master's own file under another name.
    if (std::error_code same; std::filesystem::equivalent(file, copy, same)) {
      return CopyFailure{"Cannot copy " + name + " to " + targetDosName, copy.string(),
                         "the file cannot be copied onto itself"};
    }
    // Such a link was made by hand, for a reason the installer cannot know:
    // it is neither written through nor silently replaced.
    if (std::error_code linkError;
        std::filesystem::is_symlink(copy, linkError) && LeadsInto(copy, master)) {
      return CopyFailure{"Cannot copy " + name + " to " + targetDosName, copy.string(),
                         "it is a link into the master disk"};
    }
  }
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    shown(name);
    const std::filesystem::path copy = target / file.filename();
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

std::optional<CopyFailure> ResetPoolSize(const std::filesystem::path& settingsFile,
                                         const std::string& dosName) {
  std::string reason;
  const std::optional<std::string> content = ReadWholeFile(settingsFile, reason);
  if (!content)
    return CopyFailure{"Cannot open the copied settings file " + dosName, settingsFile.string(),
                       reason};
  errno = 0;
  if (!ReplaceFileAtomically(settingsFile, WithoutPoolSize(*content))) {
    const int cause = errno;
    return CopyFailure{"Cannot write the copied settings file " + dosName, settingsFile.string(),
                       cause ? std::strerror(cause) : "the file could not be replaced"};
  }
  return std::nullopt;
}
