#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
// What stands where the lock file should, when it is not a plain file.
const char* WhatItIs(const std::filesystem::path& file) {
  struct stat facts {};
  if (::lstat(file.c_str(), &facts) != 0) return "something that cannot be looked at";
  if (S_ISLNK(facts.st_mode)) {
    struct stat led {};
    return ::stat(file.c_str(), &led) != 0 ? "a link that leads nowhere"
                                           : "a link to something that is not a plain file";
  }
  if (S_ISDIR(facts.st_mode)) return "a folder";
  if (S_ISFIFO(facts.st_mode)) return "a pipe";
  if (S_ISSOCK(facts.st_mode)) return "a socket";
  return "a device";
}
}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : file_(folder / kLockFileName) {
  // A lock file is a plain file, or a link to one. Anything else in its place
  // would switch the lock off, so it stops the program instead; a lock file
  // that cannot be written (a read-only one) still takes a lock.
  struct stat facts {};
  if (::stat(file_.c_str(), &facts) == 0 ? !S_ISREG(facts.st_mode)
                                         : errno != ENOENT || ::lstat(file_.c_str(), &facts) == 0) {
    SetNotAPlainFile();
    return;
  }
  // Never waiting on a pipe put in its place meanwhile, and a new lock file
  // made only where there is nothing, not through a link.
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
  fd_ = ::open(file_.c_str(), O_RDWR | kFlags);
  if (fd_ < 0 && errno == ENOENT)
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | kFlags, 0644);
  if (fd_ < 0 && errno == EEXIST) fd_ = ::open(file_.c_str(), O_RDWR | kFlags);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd_ = ::open(file_.c_str(), O_RDONLY | kFlags);
  if (fd_ < 0) return;
  if (::fstat(fd_, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    SetNotAPlainFile();
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    hold_ = Hold::kOurs;
    return;
  }
  hold_ = errno == EWOULDBLOCK ? Hold::kOtherCopy : Hold::kNotToBeHad;
  ::close(fd_);
  fd_ = -1;
}

void FolderLock::SetNotAPlainFile() {
  hold_ = Hold::kNotAPlainFile;
  reason_ = file_.string() + " is " + WhatItIs(file_) +
            ", not a plain file: ZELPO cannot keep a second copy out of the folder; remove it";
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}
