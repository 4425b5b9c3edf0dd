// Text for standard output gathered in a block of its own and handed on a
// block at a time, so that a long output costs a copy per block instead of
// a stream's sentry and virtual call per character.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

class OutputBuffer {
 public:
  // The most a caller may write at one Room.
  static constexpr std::size_t kMostAtOnce = 4096;

  explicit OutputBuffer(std::ostream& out)
      : out_(out), bytes_(std::make_unique_for_overwrite<char[]>(kBlock + kMostAtOnce)) {}
  // Whatever is left goes to the stream.
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for at most kMostAtOnce characters: the text goes at the pointer,
  // and Took says where it ended.
  [[nodiscard]] char* Room() { return bytes_.get() + used_; }
  void Took(const char* end) {
    used_ = static_cast<std::size_t>(end - bytes_.get());
    if (used_ >= kBlock) Flush();
  }

  void Put(char c) {
    char* at = Room();
    *at = c;
    Took(at + 1);
  }
  void Put(std::string_view text) {
    if (text.size() > kMostAtOnce) {
      Flush();
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
      return;
    }
    char* at = Room();
    std::memcpy(at, text.data(), text.size());
    Took(at + text.size());
  }
  template <typename Integer>
  void Number(Integer number) {
    char* at = Room();
    Took(std::to_chars(at, at + 24, number).ptr);
  }
  // A whole number right-aligned in `width` characters (wider when it needs).
  template <typename Integer>
  void NumberIn(Integer number, std::size_t width) {
    char digits[24];
    const std::size_t length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    Blanks(width > length ? width - length : 0);
    Put(std::string_view(digits, length));
  }
  void Blanks(std::size_t count) {
    while (count > 0) {
      const std::size_t part = count < kMostAtOnce ? count : kMostAtOnce;
      char* at = Room();
      std::memset(at, ' ', part);
      Took(at + part);
      count -= part;
    }
  }

  // Hands what is gathered to the stream.
  void Flush() {
    if (used_ > 0) out_.write(bytes_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 16;

  std::ostream& out_;
  std::unique_ptr<char[]> bytes_;
  std::size_t used_ = 0;
};
