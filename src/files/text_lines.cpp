#include "files/text_lines.h"

#include <string_view>

#include "text/shown_text.h"

namespace {
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint32_t kReplacement = 0xFFFD;
}  // namespace

bool IsValidUtf8(std::string_view bytes) {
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

int TextLines::NextByte() {
  if (start_ == end_) {
    if (!in_) return -1;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    start_ = 0;
    end_ = static_cast<std::size_t>(in_.gcount());
    if (end_ == 0) return -1;
  }
  return static_cast<unsigned char>(buffer_[start_++]);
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
