#include "files/text_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "text/shown_text.h"

namespace {
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint32_t kReplacement = 0xFFFD;
}  // namespace

namespace {
// Whether every byte is ASCII, eight of them at a time.
bool IsAscii(std::string_view bytes) {
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    if ((word & 0x8080808080808080u) != 0) return false;
  }
  for (; at < bytes.size(); ++at) {
    if ((static_cast<unsigned char>(bytes[at]) & 0x80) != 0) return false;
  }
  return true;
}

// The run of a line from the bytes at hand: up to its line end, if they
// hold one, and whether it holds a zero byte or a byte past ASCII.
struct LineRun {
  std::size_t size = 0;
  bool ended = false;  // a line end follows the run
  bool zero = false;
  bool ascii = true;
};

// All in one pass, eight bytes at a time: most lines are short ASCII, for
// which a search for the line end and another look at its bytes cost more
// than the bytes themselves. A word's zero bytes are marked exactly up to
// its first one, which is all that is asked of the marks.
LineRun FindLineRun(const char* from, std::size_t left) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kTops = 0x8080808080808080u;
  constexpr std::uint64_t kLineEnds = kOnes * '\n';
  const auto zeroBytes = [](std::uint64_t word) { return (word - kOnes) & ~word & kTops; };
  std::uint64_t zeros = 0, tops = 0;
  std::size_t at = 0;
  for (; at + 8 <= left; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, from + at, 8);
    if (const std::uint64_t ends = zeroBytes(word ^ kLineEnds); ends != 0) {
      const auto before = static_cast<unsigned>(std::countr_zero(ends)) / 8;
      const std::uint64_t kept = before == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * before);
      zeros |= zeroBytes(word) & kept;
      tops |= word & kTops & kept;
      return {at + before, true, zeros != 0, tops == 0};
    }
    zeros |= zeroBytes(word);
    tops |= word & kTops;
  }
  unsigned tailTops = 0, tailZeros = 0;
  for (; at < left && from[at] != '\n'; ++at) {
    const auto byte = static_cast<unsigned char>(from[at]);
    tailTops |= byte & 0x80u;
    tailZeros |= byte == 0 ? 1u : 0u;
  }
  return {at, at < left, zeros != 0 || tailZeros != 0, tops == 0 && tailTops == 0};
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return true;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8Length(bytes.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void AppendUtf8(std::string& text, std::uint32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    codePoint = kReplacement;
  }
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) AppendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

std::string PrintableText(std::string_view bytes) {
  if (IsPrintableAscii(bytes)) return std::string(bytes);
  const std::string latin1 = IsValidUtf8(bytes) ? std::string() : Latin1ToUtf8(bytes);
  const std::string_view utf8 = latin1.empty() ? bytes : std::string_view(latin1);
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const bool c1 = c == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[i + 1]) < 0xA0;  // U+0080..U+009F
    if (c < 0x20 || c == 0x7F || c1) {
      text += '?';
      i += c1;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

TextLines::TextLines(std::istream& in) : in_(in), buffer_(kChunk) {}

bool TextLines::Refill() {
  if (!in_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  start_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

int TextLines::NextByte() {
  if (start_ == end_ && !Refill()) return -1;
  return static_cast<unsigned char>(buffer_[start_++]);
}

// A line of bytes taken a run at a time: the run up to the line end (or the
// buffer's end) is searched for a zero byte and copied whole, with the same
// outcome as taking it byte by byte.
TextLines::Read TextLines::NextByteLine(std::string& line) {
  if (start_ == end_ && !Refill()) return Read::kEnd;
  ++lineNumber_;
  std::size_t length = 0;
  bool ascii = true;
  for (;;) {
    const char* from = buffer_.data() + start_;
    const std::size_t left = end_ - start_;
    const LineRun found = FindLineRun(from, left);
    std::size_t run = found.size;
    bool ended = found.ended;
    // A carriage return ends a line too, alone or before the line feed, and
    // is no part of it (nor of the 64 KiB a line may hold). One at the end of
    // the buffer waits for the next byte, which may be its line feed.
    bool returnAtTheEnd = false;
    std::size_t lineEnd = 1;  // the bytes of the line end after the run
    if (const void* cr = std::memchr(from, '\r', run)) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - from);
      if (at + 1 == run && ended) {
        run = at;  // CR LF
        lineEnd = 2;
      } else if (at + 1 < run) {
        run = at;
        ended = true;
      } else {
        run = at;
        returnAtTheEnd = true;
      }
    }
    // The first byte past 16 MiB, when this run reaches it.
    const std::size_t runaway = kRunawayLine - length;
    ascii = ascii && found.ascii;
    const void* zero = found.zero ? std::memchr(from, 0, run) : nullptr;
    if (zero != nullptr &&
        static_cast<std::size_t>(static_cast<const char*>(zero) - from) <= runaway) {
      zeroByte_ = stopped_ = true;
      return Read::kNotText;
    }
    if (run > runaway) {
      stopped_ = true;
      return Read::kNotText;
    }
    length += run;
    const std::size_t room = kLongestTextLine - std::min(line.size(), kLongestTextLine);
    line.append(from, std::min(run, room));
    if (run > room) cut_ = true;
    if (ended) {
      start_ += run + lineEnd;
      break;
    }
    start_ = end_;
    if (returnAtTheEnd) {
      if (Refill() && buffer_[start_] == '\n') ++start_;
      break;
    }
    if (!Refill()) break;
  }
  if (!ascii && !IsValidUtf8(line)) line = Latin1ToUtf8(line);
  return Read::kLine;
}

std::int32_t TextLines::NextCharacter() {
  if (encoding_ == Encoding::kBytes) return NextByte();
  const auto unit = [this]() -> std::int32_t {
    const int first = NextByte();
    if (first < 0) return -1;
    const int second = NextByte();
    if (second < 0) return static_cast<std::int32_t>(kReplacement);  // half a unit at the end
    return encoding_ == Encoding::kUtf16Little ? first | (second << 8) : (first << 8) | second;
  };
  const std::int32_t high = unit();
  if (high < 0xD800 || high > 0xDFFF) return high;
  if (high > 0xDBFF) return static_cast<std::int32_t>(kReplacement);  // a lone second half
  const std::int32_t low = unit();
  if (low < 0xDC00 || low > 0xDFFF) return static_cast<std::int32_t>(kReplacement);
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

void TextLines::Start() {
  if (started_) return;
  started_ = true;
  // The byte-order mark says the encoding; it is no part of the first line.
  const int first = NextByte();
  const int second = first < 0 ? -1 : NextByte();
  if (first == 0xFF && second == 0xFE) {
    encoding_ = Encoding::kUtf16Little;
  } else if (first == 0xFE && second == 0xFF) {
    encoding_ = Encoding::kUtf16Big;
  } else {
    const int third = second < 0 ? -1 : NextByte();
    const bool mark = first == 0xEF && second == 0xBB && third == 0xBF;
    // Put back what was no mark: the buffer still holds it.
    if (!mark) start_ -= static_cast<std::size_t>((first >= 0) + (second >= 0) + (third >= 0));
  }
}

std::int32_t TextLines::Character() {
  Start();
  return NextCharacter();
}

TextLines::Read TextLines::Next(std::string& line) {
  line.clear();
  cut_ = false;
  if (stopped_) return Read::kNotText;
  Start();
  if (encoding_ == Encoding::kBytes) return NextByteLine(line);
  std::size_t length = 0;
  std::int32_t c = pending_ >= 0 ? pending_ : NextCharacter();
  pending_ = -1;
  if (c < 0) return Read::kEnd;
  ++lineNumber_;
  for (; c >= 0 && c != '\n'; c = NextCharacter()) {
    if (c == '\r') {
      // A carriage return ends a line, alone as some programs still write it or
      // before a line feed; what follows it is the next line's.
      const std::int32_t next = NextCharacter();
      if (next != '\n') pending_ = next;
      break;
    }
    if (c == 0) {
      zeroByte_ = stopped_ = true;
      return Read::kNotText;
    }
    if (++length > kRunawayLine) {
      stopped_ = true;
      return Read::kNotText;
    }
    if (line.size() >= kLongestTextLine) {
      cut_ = true;
      continue;
    }
    if (encoding_ == Encoding::kBytes) {
      line += static_cast<char>(c);
    } else {
      AppendUtf8(line, static_cast<std::uint32_t>(c));
    }
  }
  if (encoding_ == Encoding::kBytes && !IsValidUtf8(line)) line = Latin1ToUtf8(line);
  return Read::kLine;
}
