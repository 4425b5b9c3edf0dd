// The unit tests' own fsync and fdatasync, so that a test can see every sync
// the program asks of the disk, and answer for the disk. One pair for the whole
// test program: the linker takes no second definition of either.
#pragma once

#include <functional>

// Called before each sync with its descriptor and whether only the data was
// asked for; a non-zero errno it returns fails the sync without it reaching
// the disk. Set and reset while no writer is syncing.
extern std::function<int(int fd, bool dataOnly)> syncWatch;

// A sync watch for one test's scope.
class ScopedSyncWatch {
 public:
  explicit ScopedSyncWatch(std::function<int(int, bool)> watch) { syncWatch = std::move(watch); }
  ~ScopedSyncWatch() { syncWatch = nullptr; }
  ScopedSyncWatch(const ScopedSyncWatch&) = delete;
  ScopedSyncWatch& operator=(const ScopedSyncWatch&) = delete;
};
