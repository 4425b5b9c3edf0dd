// DRW-SIX.DAT, the current list: three header lines, then one line per set,
// every line but an empty third one in double quotes, each ended by CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/plain_file.h"

inline constexpr const char* kListFileName = "DRW-SIX.DAT";
// The bytes a list is read and written in at a time.
inline constexpr std::size_t kListChunk = std::size_t{1} << 20;

// The text of one line as the PC's INPUT # reads it: a quoted field is the
// text between the quotes (leading blanks kept); an unquoted one runs up to a
// comma, without its leading and trailing blanks.
std::string ListLineText(std::string_view line);

// Reads the list line by line from its start, in constant memory.
class ListReader {
 public:
  explicit ListReader(const std::filesystem::path& file);
  // The same reading over a list already in memory.
  static ListReader FromMemory(std::string_view bytes);
  ~ListReader();
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;

  bool IsOpen() const { return fd_ >= 0 || inMemory_; }
  // True when no byte is left to read (the PC's EOF).
  bool AtEnd();
  // The text of the next line (ListLineText); false at the end of the file.
  bool ReadLine(std::string& text);
  // The same as a view, valid until the next read: a line that lies whole in
  // the buffer is not copied at all.
  bool ReadLineView(std::string_view& text);
  // Back to the first line of the same file, for another reading of it;
  // false when the file cannot be read again.
  bool Rewind();
  // The line read last as it stands in the file, without its line end; only
  // its first 64 KiB when it runs on. Valid until the next read.
  std::string_view LastRawLine() const { return lastRaw_; }
  void Close();

 private:
  explicit ListReader(std::string_view bytes);
  bool Fill();

  int fd_ = -1;
  bool inMemory_ = false;
  // Left uninitialised: a short list touches only the little of it it fills.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  std::string raw_;
  std::string_view lastRaw_;
};

// Writes a new list beside the current one and puts it in its place only when
// Commit is called, so the list on disk is always a whole one.
class ListWriter {
 public:
  explicit ListWriter(const std::filesystem::path& file);
  ~ListWriter();  // an uncommitted list is thrown away
  ListWriter(const ListWriter&) = delete;
  ListWriter& operator=(const ListWriter&) = delete;

  // False once anything failed (the file could not be made or written).
  bool Ok() const { return ok_; }
  // The text in double quotes and CR LF.
  void WriteQuoted(std::string_view text);
  // Room for a quoted line of at most `most` characters (up to 1,020)
  // straight in the buffer: the text goes at the pointer returned, and
  // EndQuotedLine closes the line with its length. Null once anything failed.
  // Both in line: a run makes a line at a time, a million of them.
  [[nodiscard]] char* QuotedLineRoom(std::size_t most) {
    // A full chunk is written as soon as it fills, so a line of the promised
    // length always finds room past it.
    if (!ok_ || most + 4 > buffer_.size() - used_) return nullptr;
    buffer_[used_] = '"';
    return buffer_.data() + used_ + 1;
  }
  // The quotes, the text and the line end go in together.
  void EndQuotedLine(std::size_t length) {
    char* out = buffer_.data() + used_ + 1 + length;
    out[0] = '"';
    out[1] = '\r';
    out[2] = '\n';
    used_ += length + 4;
    if (used_ >= kListChunk) WriteChunk();
  }
  // An empty line without quotes.
  void WriteEmpty();
  // Flushes, syncs and renames the new list over the old; false on failure,
  // and the old list stays as it was.
  bool Commit();
  // The system's reason for the first failure.
  const std::string& Error() const { return replacement_.Error(); }

 private:
  void Append(std::string_view bytes);
  bool FlushBuffer();
  void WriteChunk();
  void SyncInBackground();
  bool FinishBackgroundSync();

  FileReplacement replacement_;
  bool ok_ = true;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  // A sync of the chunks written so far, running beside the run so that the
  // sync before the rename finds little left to do; its result is the errno.
  // Declared after the replacement, so that it ends before the file closes.
  std::future<int> backgroundSync_;
};
