#include "platform/video_memory.h"

VideoMemory::VideoMemory() {
  // A powered-up text screen: blanks in light grey on black.
  for (std::size_t i = 0; i < kBytes; i += 2) {
    bytes_[i] = ' ';
    bytes_[i + 1] = 0x07;
  }
}

uint8_t VideoMemory::Read(long offset) const {
  if (offset < 0 || offset >= static_cast<long>(kBytes)) return 0;
  return bytes_[static_cast<std::size_t>(offset)];
}

void VideoMemory::Write(long offset, uint8_t value) {
  if (offset < 0 || offset >= static_cast<long>(kBytes)) return;
  bytes_[static_cast<std::size_t>(offset)] = value;
}

void VideoMemory::WriteText(long offset, std::string_view text, uint8_t attribute) {
  const auto length = static_cast<long>(text.size());
  if (offset >= 0 && offset + 2 * length <= static_cast<long>(kBytes)) {
    // The usual case, a text well inside the pages: no check per character.
    uint8_t* cell = bytes_.data() + offset;
    for (char ch : text) {
      cell[0] = static_cast<uint8_t>(ch);
      cell[1] = attribute;
      cell += 2;
    }
    return;
  }
  for (long i = 0; i < length && offset + 2 * i < static_cast<long>(kBytes); ++i) {
    Write(offset + 2 * i, static_cast<uint8_t>(text[static_cast<std::size_t>(i)]));
    Write(offset + 2 * i + 1, attribute);
  }
}

void VideoMemory::PutCell(int page, int row, int column, uint8_t character, uint8_t attribute) {
  long offset = Offset(page, row, column);
  Write(offset, character);
  Write(offset + 1, attribute);
}

uint8_t VideoMemory::CharAt(int page, int row, int column) const {
  return Read(Offset(page, row, column));
}

uint8_t VideoMemory::AttrAt(int page, int row, int column) const {
  return Read(Offset(page, row, column) + 1);
}
