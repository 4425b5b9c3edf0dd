#include "files/plain_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {
// What mkostemp puts in place of the six X.
constexpr std::string_view kTemporaryMark = ".new-";
constexpr std::size_t kTemporaryLetters = 6;

// The temporary files being written, for a signal handler that ends the
// process before their writers can remove them. It may neither allocate nor
// lock, so the table has fixed room and only atomics guard it; a replacement
// that finds no room goes without (the next start removes what it leaves).
struct PendingTemporary {
  std::atomic<bool> taken{false};
  std::atomic<bool> named{false};
  char path[PATH_MAX] = {};
};
static_assert(std::atomic<bool>::is_always_lock_free);
std::array<PendingTemporary, 8> pendingTemporaries;

int TakePendingSlot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (std::size_t slot = 0; slot < pendingTemporaries.size(); ++slot) {
    PendingTemporary& pending = pendingTemporaries[slot];
    bool free = false;
    if (!pending.taken.compare_exchange_strong(free, true)) continue;
    std::memcpy(pending.path, path.c_str(), path.size() + 1);
    pending.named.store(true, std::memory_order_release);
    return static_cast<int>(slot);
  }
  return -1;
}

void ReleasePendingSlot(int& slot) {
  if (slot < 0) return;
  PendingTemporary& pending = pendingTemporaries[static_cast<std::size_t>(slot)];
  pending.named.store(false, std::memory_order_release);
  pending.taken.store(false, std::memory_order_release);
  slot = -1;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

// A plain file that may be written. Root may write any file, so the mode
// itself is asked too: a file made read-only is left alone by everyone.
bool MayBeWritten(const std::filesystem::path& file, const struct stat& facts) {
  return (facts.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

// The folder's entry of a renamed file reaches the disk only with the folder.
int SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  // A file system that cannot sync a folder has nothing to sync.
  if (error == EINVAL) error = 0;
  ::close(fd);
  return error;
}

// What a file that is not a plain file is, for the refusal to replace it.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

bool IsTemporaryOf(std::string_view name, std::initializer_list<std::string_view> files) {
  return std::any_of(files.begin(), files.end(), [name](std::string_view file) {
    if (name.size() != file.size() + kTemporaryMark.size() + kTemporaryLetters) return false;
    if (!name.starts_with(file) ||
        name.substr(file.size(), kTemporaryMark.size()) != kTemporaryMark)
      return false;
    const std::string_view letters = name.substr(file.size() + kTemporaryMark.size());
    return std::all_of(letters.begin(), letters.end(),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; });
  });
}
}  // namespace

int OpenPlainFile(const std::filesystem::path& file) {
  // Without blocking, so that a pipe is refused rather than waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

FileReplacement::FileReplacement(const std::filesystem::path& file, Links links)
    : file_(file), target_(file) {
  struct stat facts {};
  bool present = ::lstat(file.c_str(), &facts) == 0;
  if (present && S_ISLNK(facts.st_mode) && links == Links::kWriteThrough) {
    // Only a link to a plain file is followed: a device or a folder at the
    // other end is never replaced, the link itself is.
    std::error_code error;
    const std::filesystem::path led = std::filesystem::canonical(file, error);
    struct stat ledFacts {};
    if (!error && ::lstat(led.c_str(), &ledFacts) == 0 && S_ISREG(ledFacts.st_mode)) {
      target_ = led;
      facts = ledFacts;
    }
  }
  // Only a plain file is replaced, or a name that holds nothing yet: a pipe,
  // a device or a folder renamed over would be lost to whatever uses it,
  // and so would one that a link leads to.
  struct stat led {};
  if (present && S_ISLNK(facts.st_mode) && ::stat(file.c_str(), &led) == 0 &&
      !S_ISREG(led.st_mode)) {
    facts = led;
  }
  if (present && !S_ISREG(facts.st_mode) && !S_ISLNK(facts.st_mode)) {
    error_ = S_ISDIR(facts.st_mode) ? EISDIR : EINVAL;
    message_ = "cannot replace " + file_.string() + ": it is " + KindOf(facts.st_mode) +
               ", not a plain file";
    return;
  }
  mode_t mode = NewFileMode();
  if (present && S_ISREG(facts.st_mode)) {
    if (!MayBeWritten(target_, facts)) {
      Fail("cannot write", EACCES);
      return;
    }
    mode = facts.st_mode & 07777;
  }
  std::string pattern =
      target_.string() + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    Fail("cannot create", errno);
    return;
  }
  temp_ = pattern;
  slot_ = TakePendingSlot(temp_);
  // mkostemp makes the file private. A disk that keeps no modes refuses the
  // change, and the file is good without.
  ::fchmod(fd_, mode);
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
  ReleasePendingSlot(slot_);
}

bool FileReplacement::Fail(const char* what, int error) {
  if (error_ == 0) {
    error_ = error != 0 ? error : EIO;
    message_ = std::string(what) + " " + file_.string() + ": " + std::strerror(error_);
  }
  return false;
}

bool FileReplacement::Write(std::string_view bytes) {
  while (Ok() && !bytes.empty()) {
    const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return Fail("cannot write", wrote < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return Ok();
}

bool FileReplacement::Commit() {
  if (!Ok() || committed_) return Ok() && committed_;
  // The content is all a new file needs on the disk before the rename: its
  // size goes with the data, and the folder is synced once it holds the name.
  if (::fdatasync(fd_) != 0) return Fail("cannot write", errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return Fail("cannot write", errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Fail("cannot replace", errno);
  committed_ = true;
  ReleasePendingSlot(slot_);
  if (const int error = SyncFolder(target_.parent_path()); error != 0)
    return Fail("cannot write", error);
  return true;
}

void RemovePendingTemporaries() noexcept {
  for (PendingTemporary& pending : pendingTemporaries) {
    if (pending.named.load(std::memory_order_acquire)) ::unlink(pending.path);
  }
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder,
                               std::initializer_list<std::string_view> names) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!IsTemporaryOf(entry->path().filename().string(), names)) continue;
    std::error_code ignored;
    if (entry->symlink_status(ignored).type() != std::filesystem::file_type::regular) continue;
    std::filesystem::remove(entry->path(), ignored);
  }
}

bool IsOneOf(const std::filesystem::path& file,
             std::initializer_list<std::filesystem::path> others) {
  for (const std::filesystem::path& other : others) {
    std::error_code error;
    if (std::filesystem::equivalent(file, other, error) && !error) return true;
  }
  return false;
}

bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& content,
                           FileReplacement::Links links) {
  FileReplacement replacement(file, links);
  if (replacement.Write(content) && replacement.Commit()) return true;
  errno = replacement.ErrorNumber();
  return false;
}
