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

std::string VideoMemory::RowText(int page, int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(CharAt(page, row, column));
  }
  return text;
}
