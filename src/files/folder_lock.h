// One copy of the program to a folder: an advisory lock on a file beside the
// settings file, which the kernel lets go however the process ends.
#pragma once

#include <filesystem>
#include <string>

inline constexpr const char* kLockFileName = "zlp.lck";

class FolderLock {
 public:
  enum class Hold {
    kOurs,           // no other copy runs in the folder while this lives
    kOtherCopy,      // another running copy holds the folder
    kNotToBeHad,     // the lock file cannot be made or opened (a read-only folder)
    kNotAPlainFile,  // a folder, a pipe or a broken link stands in its place
  };

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Hold State() const { return hold_; }
  // For kNotAPlainFile: what stands there and what to do, naming the file.
  const std::string& NotAPlainFileReason() const { return reason_; }

 private:
  void SetNotAPlainFile();

  std::filesystem::path file_;
  int fd_ = -1;
  Hold hold_ = Hold::kNotToBeHad;
  std::string reason_;
};
