#include "commands/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

StandardOutput::Buffer::Buffer(int descriptor) : fd(descriptor), bytes_(1 << 16) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

bool StandardOutput::Buffer::Flush() {
  const char* at = pbase();
  while (error == 0 && at < pptr()) {
    const ssize_t wrote = ::write(fd, at, static_cast<std::size_t>(pptr() - at));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = wrote < 0 ? errno : EIO;
      break;
    }
    at += wrote;
  }
  // After a failure the rest is dropped: nothing more can be written anyway.
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  return error == 0;
}

StandardOutput::Buffer::int_type StandardOutput::Buffer::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

StandardOutput::StandardOutput(int fd) : buffer_(fd), stream_(&buffer_) {}

Completion StandardOutput::Close() {
  stream_.flush();
  buffer_.Flush();
  if (buffer_.fd >= 0) {
    // A disk that reports a failed write only when the file closes.
    if (::close(buffer_.fd) != 0 && buffer_.error == 0 && errno != EINTR) buffer_.error = errno;
    buffer_.fd = -1;
  }
  if (buffer_.error != 0) return Failure{std::strerror(buffer_.error)};
  return Success();
}

bool StandardOutput::ReaderGone() const { return buffer_.error == EPIPE; }
