// A small writer of JSON for the command line's --json output: commas and
// nesting are kept by the writer, so a caller only says what comes next.
#pragma once

#include <charconv>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "commands/output_buffer.h"

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}
  // Ends the output with a line end once the outermost value is closed, and
  // hands the stream what is left of it.
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The key of the next value in an object.
  JsonWriter& Key(std::string_view key);
  JsonWriter& Value(std::string_view text);
  JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  JsonWriter& Value(uint64_t number) {
    BeforeValue();
    out_.Number(number);
    return *this;
  }
  JsonWriter& Value(int64_t number) {
    BeforeValue();
    out_.Number(number);
    return *this;
  }
  JsonWriter& Value(int number) { return Value(static_cast<int64_t>(number)); }
  // A finite number with enough digits to read back the same double; null
  // for infinity and NaN, which JSON cannot hold.
  JsonWriter& Value(double number);
  JsonWriter& Value(bool truth);
  // A number the caller has written out exactly, as "1500.25" or a count
  // beyond 64 bits; only digits, a sign and a point.
  JsonWriter& Number(std::string_view digits);
  JsonWriter& Null();
  // An array of whole numbers on one line.
  template <typename T>
  JsonWriter& Array(std::span<const T> numbers) {
    // A short array of whole numbers, as a set or a tally is, goes in at once.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (numbers.size() <= kShortArray) {
        BeforeValue();
        char* at = out_.Room();
        *at++ = '[';
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          if (i > 0) *at++ = ',';
          at = std::to_chars(at, at + kDigitsMost, numbers[i]).ptr;
        }
        *at++ = ']';
        out_.Took(at);
        return *this;
      }
    }
    BeginArray();
    for (const T& n : numbers) Value(n);
    return EndArray();
  }
  template <typename T>
  JsonWriter& Array(const std::vector<T>& numbers) {
    return Array(std::span<const T>(numbers));
  }

 private:
  // The most digits and sign a whole number takes, and the longest array
  // that is written at once in the buffer's room.
  static constexpr std::size_t kDigitsMost = 21;
  static constexpr std::size_t kShortArray =
      (OutputBuffer::kMostAtOnce - 2) / (kDigitsMost + 1) - 1;

  // The comma before a value, in line: a long output is mostly values.
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!open_.empty()) {
      if (open_.back() != 0) out_.Put(',');
      open_.back() = 1;
    }
  }
  void WriteString(std::string_view text);

  // The text goes to the stream a block at a time: a long list is a
  // million small values.
  OutputBuffer out_;
  // One entry per open object or array: whether it holds a value yet.
  std::vector<char> open_;
  bool afterKey_ = false;
};
