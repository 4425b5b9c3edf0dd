#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kLockFileName;
  // Never through a link, and never waiting on a pipe put in its place; a
  // lock file that cannot be written (a read-only one) still takes a lock.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | kFlags);
  struct stat facts {};
  if (fd_ >= 0 && (::fstat(fd_, &facts) != 0 || !S_ISREG(facts.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    hold_ = Hold::kOurs;
    return;
  }
  hold_ = errno == EWOULDBLOCK ? Hold::kOtherCopy : Hold::kNotToBeHad;
  ::close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}
