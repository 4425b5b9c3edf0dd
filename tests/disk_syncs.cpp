#include "disk_syncs.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

std::function<int(int, bool)> syncWatch;

namespace {
int Sync(long call, int fd, bool dataOnly) {
  if (syncWatch) {
    if (const int error = syncWatch(fd, dataOnly); error != 0) {
      errno = error;
      return -1;
    }
  }
  return static_cast<int>(::syscall(call, fd));
}
}  // namespace

extern "C" int fsync(int fd) { return Sync(SYS_fsync, fd, false); }
extern "C" int fdatasync(int fd) { return Sync(SYS_fdatasync, fd, true); }
