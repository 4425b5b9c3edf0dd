#include "files/list_file.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "text/text_forms.h"

namespace {
constexpr std::size_t kChunk = kListChunk;
// Room past a full chunk, so that a line never waits for the chunk before it
// to be written.
constexpr std::size_t kLineRoom = 1024;
constexpr std::size_t kLongestLine = 65536;
constexpr std::size_t kMinimumRoom = 4096;
}  // namespace

namespace {
// ListLineText as a view into the line, so that reading a line copies it once.
std::string_view ListLineView(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  if (line[first] == '"') {
    std::size_t close = line.find('"', first + 1);
    return line.substr(
        first + 1, close == std::string_view::npos ? std::string_view::npos : close - first - 1);
  }
  return TrimBlanksView(line.substr(first, line.find(',', first) - first));
}
}  // namespace

namespace {
// Only a plain file is a list: a pipe would block the open and a device such
// as /dev/zero would never end. Its size tells how much room the reader needs.
int OpenListFile(const std::filesystem::path& file, std::size_t& size) {
  const int fd = OpenPlainFile(file);
  struct stat facts {};
  size = fd >= 0 && ::fstat(fd, &facts) == 0 ? static_cast<std::size_t>(facts.st_size) : 0;
  return fd;
}
}  // namespace

std::string ListLineText(std::string_view line) { return std::string(ListLineView(line)); }

ListReader::ListReader(const std::filesystem::path& file) {
  std::size_t size = 0;
  fd_ = OpenListFile(file, size);
  // A short list needs no more room than it holds (a byte more, to see its
  // end in one read); should it grow meanwhile, it is read in more rounds.
  capacity_ = std::clamp<std::size_t>(size + 1, kMinimumRoom, kChunk);
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

ListReader::ListReader(std::string_view bytes)
    : inMemory_(true),
      buffer_(std::make_unique_for_overwrite<char[]>(bytes.size())),
      capacity_(bytes.size()),
      end_(bytes.size()),
      eof_(true) {
  bytes.copy(buffer_.get(), bytes.size());
}

ListReader ListReader::FromMemory(std::string_view bytes) { return ListReader(bytes); }

ListReader::~ListReader() { Close(); }

void ListReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  inMemory_ = false;
}

bool ListReader::Fill() {
  if (eof_ || fd_ < 0) return false;
  if (start_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    eof_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

bool ListReader::AtEnd() {
  if (start_ < end_) return false;
  return !Fill();
}

bool ListReader::ReadLine(std::string& text) {
  std::string_view view;
  if (!ReadLineView(view)) return false;
  text.assign(view);
  return true;
}

bool ListReader::ReadLineView(std::string_view& text) {
  if (AtEnd()) return false;
  {
    const char* from = buffer_.get() + start_;
    const std::size_t left = end_ - start_;
    if (const void* newline = std::memchr(from, '\n', left); newline != nullptr) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
      start_ += length + 1;
      length = std::min(length, kLongestLine);
      if (length > 0 && from[length - 1] == '\r') --length;
      lastRaw_ = std::string_view(from, length);
      text = ListLineView(lastRaw_);
      return true;
    }
  }
  // The line runs past what the buffer holds: it is gathered in raw_.
  raw_.clear();
  for (;;) {
    const char* from = buffer_.get() + start_;
    const std::size_t left = end_ - start_;
    const void* newline = std::memchr(from, '\n', left);
    const std::size_t length =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - from)
                           : left;
    // Only the start of a runaway line is kept, so that a file without line
    // ends is read in the buffer's room: no line the program writes is longer
    // than a few hundred characters.
    if (raw_.size() < kLongestLine) raw_.append(from, std::min(length, kLongestLine - raw_.size()));
    if (newline != nullptr) {
      start_ += length + 1;
      break;
    }
    start_ = end_;
    if (!Fill()) break;  // the last line has no line end
  }
  if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  lastRaw_ = raw_;
  text = ListLineView(lastRaw_);
  return true;
}

bool ListReader::Rewind() {
  if (inMemory_) {
    start_ = 0;
    return true;
  }
  if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  start_ = end_ = 0;
  eof_ = false;
  return true;
}

ListWriter::ListWriter(const std::filesystem::path& file)
    : replacement_(file), ok_(replacement_.Ok()) {
  if (ok_) buffer_.resize(kChunk + kLineRoom);
}

ListWriter::~ListWriter() {
  // The sync must not outlive the descriptor it works on.
  if (backgroundSync_.valid()) backgroundSync_.wait();
}

void ListWriter::Append(std::string_view bytes) {
  while (ok_ && !bytes.empty()) {
    const std::size_t part = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
    if (used_ >= kChunk) WriteChunk();
  }
}

bool ListWriter::FlushBuffer() {
  ok_ = ok_ && replacement_.Write(std::string_view(buffer_.data(), used_));
  used_ = 0;
  return ok_;
}

void ListWriter::WriteChunk() {
  if (FlushBuffer()) SyncInBackground();
}

// Syncing a long list takes a good part of the time the run takes to make it,
// so each finished chunk goes to the disk while the next one is made; a chunk
// that finishes while a sync still runs goes with the next one.
void ListWriter::SyncInBackground() {
  if (backgroundSync_.valid()) {
    if (backgroundSync_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (!FinishBackgroundSync()) return;
  }
  // The thread takes no signals: they reach the thread that notices them,
  // and a handler never runs beside the table of temporaries being changed.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    backgroundSync_ = std::async(std::launch::async, [fd = replacement_.Descriptor()] {
      return ::fdatasync(fd) == 0 ? 0 : errno;
    });
  } catch (const std::system_error&) {
    // No thread to be had: the sync before the rename does it all.
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Waits for the sync; a failure it met is this writer's failure (the kernel
// reports a lost write to one sync only).
bool ListWriter::FinishBackgroundSync() {
  if (!backgroundSync_.valid()) return ok_;
  const int error = backgroundSync_.get();
  if (error != 0) ok_ = replacement_.Fail("cannot write", error);
  return ok_;
}

void ListWriter::WriteQuoted(std::string_view text) {
  if (!ok_) return;
  if (text.size() + 4 > kLineRoom) {
    Append("\"");
    Append(text);
    Append("\"\r\n");
    return;
  }
  char* out = QuotedLineRoom(text.size());
  if (out == nullptr) return;
  std::memcpy(out, text.data(), text.size());
  EndQuotedLine(text.size());
}

void ListWriter::WriteEmpty() { Append("\r\n"); }

bool ListWriter::Commit() {
  if (!ok_) return false;
  ok_ = FlushBuffer() && FinishBackgroundSync() && replacement_.Commit();
  return ok_;
}
