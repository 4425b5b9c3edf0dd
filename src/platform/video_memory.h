// The PC's text-mode video memory: four pages of 80x25 cells, each cell a
// character byte followed by an attribute byte, at the offsets the PC uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class VideoMemory {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kRowBytes = 160;
  static constexpr int kPageBytes = 4096;
  static constexpr int kPages = 4;
  static constexpr std::size_t kBytes = kPageBytes * kPages;

  VideoMemory();

  // Byte offset of (row, column) on a page; rows and columns count from 1.
  static constexpr long Offset(int page, int row, int column) {
    return static_cast<long>(row - 1) * kRowBytes + static_cast<long>(column - 1) * 2 +
           static_cast<long>(page) * kPageBytes;
  }

  // Raw access; offsets outside the 16 KB are ignored on write and read as 0.
  uint8_t Read(long offset) const;
  void Write(long offset, uint8_t value);
  const uint8_t* Data() const { return bytes_.data(); }

  // The text's characters from the offset on, each followed by the
  // attribute; what would fall outside the 16 KB is left out.
  void WriteText(long offset, std::string_view text, uint8_t attribute);
  void PutCell(int page, int row, int column, uint8_t character, uint8_t attribute);
  // WriteText of one character, for a writer that changes a cell at a time.
  void WriteCell(long offset, uint8_t character, uint8_t attribute) {
    if (offset >= 0 && offset + 2 <= static_cast<long>(kBytes)) {
      bytes_[static_cast<std::size_t>(offset)] = character;
      bytes_[static_cast<std::size_t>(offset) + 1] = attribute;
      return;
    }
    Write(offset, character);
    Write(offset + 1, attribute);
  }
  uint8_t CharAt(int page, int row, int column) const;
  uint8_t AttrAt(int page, int row, int column) const;

 private:
  std::array<uint8_t, kBytes> bytes_{};
};
