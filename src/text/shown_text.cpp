#include "shown_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

std::size_t Utf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  // Overlong forms, surrogates and code points past Unicode are not UTF-8.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

namespace {

// The length of the valid UTF-8 sequence of a printable character at the
// start of text, or 0 when its first byte is a control byte or not valid.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  if (lead < 0x80) return 0;
  const std::size_t length = Utf8Length(text);
  // The C1 controls (U+0080 to U+009F) are not characters to show.
  const bool c1 = lead == 0xc2 && length == 2 && static_cast<uint8_t>(text[1]) < 0xa0;
  return c1 ? 0 : length;
}

// The escaped text, at most `most` characters of it (an escape is one).
std::string Escape(std::string_view text, std::size_t most, bool& cut) {
  cut = false;
  // Printable ASCII that fits is shown as it is.
  if (text.size() <= most && IsPrintableAscii(text)) return std::string(text);
  std::string shown;
  std::size_t characters = 0;
  cut = false;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (characters == most) {
      cut = true;
      break;
    }
    const std::size_t length = CharacterLength(text.substr(at));
    if (length > 0) {
      shown.append(text.substr(at, length));
      at += length;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<uint8_t>(text[at++]);
    shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
  }
  return shown;
}

// The columns a line takes: each character one.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) columns += (static_cast<uint8_t>(c) & 0xc0) != 0x80;
  return columns;
}

void WrapLine(std::string_view line, std::size_t width, std::string& wrapped) {
  if (Columns(line) <= width) {
    wrapped.append(line);
    return;
  }
  std::size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos) indent = 0;
  if (indent > 0) {
    const std::size_t gap = line.find("  ", indent);
    const std::size_t after =
        gap == std::string_view::npos ? gap : line.find_first_not_of(' ', gap);
    if (after != std::string_view::npos && after < width / 2) indent = after;
  }
  // The first row keeps the line's own start; the words after it are laid
  // out from the indent on.
  std::size_t at = line.find_first_not_of(' ', indent);
  std::string row(line.substr(0, at == std::string_view::npos ? line.size() : at));
  bool rowHasWord = false;
  while (at != std::string_view::npos && at < line.size()) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = line.substr(at, end - at);
    if (rowHasWord && Columns(row) + 1 + Columns(word) > width) {
      wrapped += row + '\n';
      row.assign(indent, ' ');
      rowHasWord = false;
    }
    if (rowHasWord) row += ' ';
    row += word;
    rowHasWord = true;
    at = line.find_first_not_of(' ', end);
  }
  wrapped += row;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  bool cut = false;
  return Escape(text, text.size(), cut);
}

std::string Excerpt(std::string_view text, std::size_t most) {
  bool cut = false;
  std::string shown = Escape(text, most, cut);
  return cut ? shown + "..." : shown;
}

std::string Quoted(std::string_view text) { return "\"" + Excerpt(text) + "\""; }

std::string WrapAtWords(std::string_view text, std::size_t width) {
  std::string wrapped;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    WrapLine(text.substr(start, end - start), width, wrapped);
    if (last) break;
    wrapped += '\n';
    start = end + 1;
  }
  return wrapped;
}
