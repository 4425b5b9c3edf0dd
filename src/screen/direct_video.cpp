#include "screen/direct_video.h"

#include <algorithm>
#include <string>

// On the PC a colour adapter waits for a horizontal retrace before each cell
// write to avoid snow; the emulated video memory has no retrace, so every write
// below is immediate.

void WriteString(VideoMemory& video, std::string_view text, int page, int row, int column,
                 uint8_t attribute) {
  long offset = VideoMemory::Offset(0, row, column);
  if (page > 3) return;
  offset += static_cast<long>(page) * VideoMemory::kPageBytes;
  if (text.empty()) return;
  video.WriteText(offset, text, attribute);
}

void DrawBox(VideoMemory& video, ScreenRegion corners, BoxLook look, int page) {
  const int top = std::min(corners.top, corners.bottom);
  const int bottom = std::max(corners.top, corners.bottom);
  const int left = std::min(corners.left, corners.right);
  const int right = std::max(corners.left, corners.right);
  const bool single = look.line == FrameLine::kSingle;
  const char topLeft = single ? '\xDA' : '\xC9';
  const char topRight = single ? '\xBF' : '\xBB';
  const char bottomLeft = single ? '\xC0' : '\xC8';
  const char bottomRight = single ? '\xD9' : '\xBC';
  const char horizontal = single ? '\xC4' : '\xCD';
  const char vertical = single ? '\xB3' : '\xBA';
  const int width = right - left - 1;
  const std::string line(static_cast<std::size_t>(width > 0 ? width : 0), horizontal);
  const std::string inside(line.size(), ' ');

  auto edge = [&](int row, char first, char last) {
    WriteString(video, std::string(1, first) + line + last, page, row, left, look.frame);
  };
  edge(top, topLeft, topRight);
  if (bottom == top) return;
  for (int row = top + 1; row < bottom; ++row) {
    WriteString(video, std::string(1, vertical), page, row, left, look.frame);
    WriteString(video, inside, page, row, left + 1, look.fill);
    WriteString(video, std::string(1, vertical), page, row, right, look.frame);
  }
  edge(bottom, bottomLeft, bottomRight);
}

namespace {

// The buffer's 16-bit little-endian words, read and written only inside it.
class StoreBuffer {
 public:
  explicit StoreBuffer(std::span<uint8_t> bytes) : bytes_(bytes) {}
  bool Has(long offset, long length) const {
    return offset >= 0 && length >= 0 && offset + length <= static_cast<long>(bytes_.size());
  }
  int Word(long offset) const {
    if (!Has(offset, 2)) return 0;
    return bytes_[static_cast<std::size_t>(offset)] |
           (bytes_[static_cast<std::size_t>(offset + 1)] << 8);
  }
  void SetWord(long offset, int value) {
    if (!Has(offset, 2)) return;
    bytes_[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
    bytes_[static_cast<std::size_t>(offset + 1)] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  uint8_t Byte(long offset) const {
    return Has(offset, 1) ? bytes_[static_cast<std::size_t>(offset)] : 0;
  }
  void SetByte(long offset, uint8_t value) {
    if (Has(offset, 1)) bytes_[static_cast<std::size_t>(offset)] = value;
  }

  int Size() const { return Word(0); }
  int Slots() const { return Word(2); }
  static long SlotOffsetAt(int slot) { return 4 + 4L * (slot - 1); }
  int SlotOffset(int slot) const { return Word(SlotOffsetAt(slot)); }
  int SlotLength(int slot) const { return Word(SlotOffsetAt(slot) + 2); }
  void SetSlotOffset(int slot, int value) { SetWord(SlotOffsetAt(slot), value); }
  void SetSlotLength(int slot, int value) { SetWord(SlotOffsetAt(slot) + 2, value); }

  // Moves length bytes from one place to a higher one, last byte first.
  void MoveUp(long from, long to, long length) {
    for (long i = length - 1; i >= 0; --i) SetByte(to + i, Byte(from + i));
  }

 private:
  std::span<uint8_t> bytes_;
};

int Initialise(StoreBuffer& store, int slots, int size) {
  if (size < 1024) return 5;
  if (slots == 0) return 2;
  store.SetWord(0, size);
  store.SetWord(2, slots);
  for (int slot = 1; slot <= slots; ++slot) {
    store.SetSlotOffset(slot, 0);
    store.SetSlotLength(slot, 0);
  }
  store.SetSlotOffset(1, 4 + 4 * slots);
  return 0;
}

// Makes room for a slot that needs more bytes: every later placed slot moves up.
int GrowSlot(StoreBuffer& store, int slot, int bytes) {
  const int delta = bytes - store.SlotLength(slot);
  for (int later = store.Slots(); later > slot; --later) {
    const int offset = store.SlotOffset(later);
    if (offset == 0) continue;
    const int length = store.SlotLength(later);
    if (offset + delta + length - 1 > store.Size()) return 5;
    store.MoveUp(offset, offset + delta, length);
    store.SetSlotOffset(later, offset + delta);
  }
  store.SetSlotLength(slot, bytes);
  return 0;
}

}  // namespace

int ScreenStore(VideoMemory& video, std::span<uint8_t> buffer, const StoreRequest& request) {
  StoreBuffer store(buffer);
  if (buffer.empty()) return 1;
  const int slot = request.slot;
  if (request.function == StoreFunction::kLayOut) {
    // A size larger than the buffer itself is held to the buffer.
    return Initialise(store, slot, std::min(request.size, static_cast<int>(buffer.size())));
  }
  if (slot > store.Slots() || slot < 1) return 2;
  const auto [top, left, bottom, right] = request.region;
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width == 0 || height == 0) return 11;
  const int bytes = 2 * (width & 0xFF) * (height & 0xFF);
  const int rowBytes = 2 * (width & 0xFF);

  if (request.function == StoreFunction::kSave) {
    const int offset = store.SlotOffset(slot);
    if (offset == 0) return 4;
    if (offset + bytes - 1 > store.Size()) return 5;
    if (bytes > store.SlotLength(slot)) {
      if (const int code = GrowSlot(store, slot, bytes); code != 0) return code;
    }
    if (slot < store.Slots() && store.SlotOffset(slot + 1) == 0) {
      store.SetSlotOffset(slot + 1, offset + bytes);
    }
    for (int r = 0; r < (height & 0xFF); ++r) {
      const long from = VideoMemory::Offset(request.page, top + r, left);
      for (int i = 0; i < rowBytes; ++i) {
        store.SetByte(offset + r * rowBytes + i, video.Read(from + i));
      }
    }
    return 0;
  }
  if (request.function == StoreFunction::kRestore) {
    if (bytes > store.SlotLength(slot)) return 3;
    const int offset = store.SlotOffset(slot);
    for (int r = 0; r < (height & 0xFF); ++r) {
      const long to = VideoMemory::Offset(request.page, top + r, left);
      for (int i = 0; i < rowBytes; ++i) {
        video.Write(to + i, store.Byte(offset + r * rowBytes + i));
      }
    }
    return 0;
  }
  return 0;  // other functions do nothing
}

void DrawFrame(Console& console, ScreenRegion corners) {
  const auto [top, left, bottom, right] = corners;
  console.Locate(top, left);
  console.Print("\xC9");
  console.Locate(top, right);
  console.Print("\xBB");
  console.Locate(bottom, left);
  console.Print("\xC8");
  console.Locate(bottom, right);
  console.Print("\xBC");
  for (int row = top + 1; row < bottom; ++row) {
    console.Locate(row, left);
    console.Print("\xBA");
    console.Locate(row, right);
    console.Print("\xBA");
  }
  const std::string line(static_cast<std::size_t>(right - left - 1 > 0 ? right - left - 1 : 0),
                         '\xCD');
  console.Locate(top, left + 1);
  console.Print(line);
  console.Locate(bottom, left + 1);
  console.Print(line);
}
