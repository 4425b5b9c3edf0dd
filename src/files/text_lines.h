// Text from elsewhere, line by line as UTF-8 whatever it was written in:
// UTF-8 with or without a byte-order mark, UTF-16 with one, and otherwise a
// line that is not valid UTF-8 read as Latin-1, so that whatever the program
// prints or puts in JSON of it is valid UTF-8. Memory stays bounded whatever
// the input: a line is kept only up to a cap, and input that is no text
// (a zero byte) or never ends a line is told apart, so a caller can stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The longest line that is read; a longer one is cut and says so.
inline constexpr std::size_t kLongestTextLine = 64 * 1024;
// A line that runs on this far is not a line: the text is no text of lines.
inline constexpr std::size_t kRunawayLine = 16 * 1024 * 1024;

class TextLines {
 public:
  explicit TextLines(std::istream& in);

  enum class Read {
    kLine,     // a line, perhaps cut (Cut())
    kEnd,      // the end of the text
    kNotText,  // a zero byte, or a line past kRunawayLine: read no further
  };
  // The next line without its line end (LF, CR LF or CR alone), as UTF-8.
  [[nodiscard]] Read Next(std::string& line);
  // The number of the line Next gave last, from 1.
  std::int64_t LineNumber() const { return lineNumber_; }
  // Whether that line was longer than kLongestTextLine.
  bool Cut() const { return cut_; }
  // Whether reading stopped on a zero byte (else on a runaway line).
  bool SawZeroByte() const { return zeroByte_; }
  // The next character of the text whole, past a byte-order mark: a byte,
  // or a code point of UTF-16; -1 at the end. For a reader that takes the
  // text as it comes rather than line by line; not to be mixed with Next.
  [[nodiscard]] std::int32_t Character();
  // Whether the stream failed (not the end of it).
  bool Failed() const { return in_.bad(); }

 private:
  enum class Encoding { kBytes, kUtf16Little, kUtf16Big };
  // Reads the byte-order mark, once.
  void Start();
  bool Refill();
  int NextByte();
  Read NextByteLine(std::string& line);
  // The next character: a byte in kBytes, a code point in UTF-16; -1 at the end.
  std::int32_t NextCharacter();

  std::istream& in_;
  Encoding encoding_ = Encoding::kBytes;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool started_ = false;
  std::int64_t lineNumber_ = 0;
  bool cut_ = false;
  bool zeroByte_ = false;
  bool stopped_ = false;
  std::int32_t pending_ = -1;  // a character read past a carriage return
};

// Whether the bytes are valid UTF-8 (no overlong form, no surrogate).
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);
// The bytes as Latin-1, in UTF-8.
[[nodiscard]] std::string Latin1ToUtf8(std::string_view bytes);
// The code point appended in UTF-8.
void AppendUtf8(std::string& text, std::uint32_t codePoint);
// The text as valid UTF-8 (read as Latin-1 when it is not) with every control
// character shown as "?", so that a text from a file cannot steer the
// terminal it is printed on.
[[nodiscard]] std::string PrintableText(std::string_view bytes);
