// A directory of a test's own, removed with everything in it at the end.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  explicit TempDir(const std::filesystem::path& parent) {
    std::string pattern = (parent / "zelpo-test-XXXXXX").string();
    // Without a directory of its own a test must not go on: it would write,
    // and at the end remove, whatever directory it was given instead.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A device for a test to aim a writer at: /dev/null for a user who cannot
// replace it, and for root, who could, a null device of the test's own in
// `dir`, so that a writer that wrongly replaces devices spoils nothing else.
inline std::filesystem::path DeviceToAimAt(const TempDir& dir) {
  if (::geteuid() != 0) return "/dev/null";
  const std::filesystem::path device = dir / "device";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    throw std::runtime_error("no device of the test's own");
  return device;
}
