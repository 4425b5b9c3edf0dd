// The program's own files on disk: opened for reading only when they are plain
// files, and replaced whole, so that no crash, full disk or power cut leaves
// half a file behind.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// A read-only descriptor of the file when it is a plain file (after links),
// else -1. A pipe or a device is never opened in a way that could block.
int OpenPlainFile(const std::filesystem::path& file);

// A new version of a file, written to a temporary file beside it and put in
// its place only by Commit: synced, with the old file's mode (a new file's
// 0644 less the umask), renamed over the old one, the folder synced. An old
// file that may not be written (mode 0444) is left as it is: the replacement
// fails at once, and so does one that is no plain file (a pipe, a device, a
// folder, or a link to one): only a plain file or a new name is ever
// replaced. An uncommitted replacement removes its temporary file, and a
// signal that ends the process at once does so too (RemovePendingTemporaries).
class FileReplacement {
 public:
  // What becomes of a file that is a symbolic link to a plain file: the link
  // is replaced by the new file, or the file it leads to is replaced in its
  // own folder, so that a file shared by a link stays shared.
  enum class Links { kReplaceTheLink, kWriteThrough };

  explicit FileReplacement(const std::filesystem::path& file, Links links = Links::kReplaceTheLink);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False once anything failed.
  bool Ok() const { return error_ == 0; }
  // The temporary file, for a writer that syncs on its own as it goes.
  int Descriptor() const { return fd_; }
  bool Write(std::string_view bytes);
  // False on failure; the old file then stays as it was unless the rename
  // was done and only the sync of the folder failed.
  bool Commit();
  // Records a failure met by the writer itself (the errno); returns false.
  bool Fail(const char* what, int error);

  // "cannot write <file>: <reason>" for the first failure, and its errno.
  const std::string& Error() const { return message_; }
  int ErrorNumber() const { return error_; }

 private:
  std::filesystem::path file_;    // as the caller named it, for messages
  std::filesystem::path target_;  // the file that is replaced
  std::string temp_;
  int fd_ = -1;
  int slot_ = -1;  // in the table of pending temporaries
  bool committed_ = false;
  int error_ = 0;
  std::string message_;
};

// Replaces a file with the content through a FileReplacement. False, with
// errno set, when any step fails; the temporary file is removed then.
bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& content,
                           FileReplacement::Links links = FileReplacement::Links::kReplaceTheLink);

// Removes, from a signal handler, every temporary file a replacement still
// has open; only calls that are safe in a signal handler.
void RemovePendingTemporaries() noexcept;

// Whether the file is one of the others by whatever name it goes by (a link,
// "..", a hard link): the same device and inode. A name that holds nothing is
// none of them.
[[nodiscard]] bool IsOneOf(const std::filesystem::path& file,
                           std::initializer_list<std::filesystem::path> others);

// Removes the temporary files a replacement of one of the named files left in
// the folder when the process was killed; only for a folder that no other
// running copy of the program uses.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder,
                               std::initializer_list<std::string_view> names);
