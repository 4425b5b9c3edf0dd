#include "screen/direct_video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <vector>

#include "test_machine.h"
#include "video_text.h"

TEST(WriteString, WritesCellsAndWrapsIntoTheNextRow) {
  TestMachine t;
  WriteString(t.machine.video, std::string(37, 'x'), 0, 3, 50, 0x4F);
  EXPECT_EQ(t.Text(3, 50, 31), std::string(31, 'x'));
  EXPECT_EQ(t.Text(4, 1, 6), std::string(6, 'x'));
  EXPECT_EQ(t.Text(4, 7, 1), " ");
  EXPECT_EQ(t.Attr(4, 6), 0x4F);
}

TEST(WriteString, PageAboveThreeOrEmptyTextWritesNothing) {
  VideoMemory video;
  VideoMemory before = video;
  WriteString(video, "abc", 4, 1, 1, 0x4F);
  WriteString(video, "", 0, 1, 1, 0x4F);
  EXPECT_EQ(0, std::memcmp(video.Data(), before.Data(), VideoMemory::kBytes));
  WriteString(video, "p3", 3, 1, 1, 0x1E);
  EXPECT_EQ(video.CharAt(3, 1, 1), 'p');
  EXPECT_EQ(video.Read(3 * 4096 + 1), 0x1E);
}

TEST(WriteString, StopsAtTheEndOfPageThree) {
  VideoMemory video;
  WriteString(video, std::string(500, 'z'), 3, 25, 75, 0x07);  // would run far past 16 KB
  EXPECT_EQ(video.CharAt(3, 25, 80), 'z');
  EXPECT_EQ(video.Read(VideoMemory::kBytes - 2), 'z');
}

TEST(DrawBox, SwappedCornersDrawTheSameBox) {
  VideoMemory a;
  VideoMemory b;
  DrawBox(a, {.top = 6, .left = 11, .bottom = 19, .right = 65}, {.frame = 0x84, .fill = 0x44});
  DrawBox(b, {.top = 19, .left = 65, .bottom = 6, .right = 11}, {.frame = 0x84, .fill = 0x44});
  EXPECT_EQ(0, std::memcmp(a.Data(), b.Data(), VideoMemory::kBytes));
  EXPECT_EQ(a.CharAt(0, 6, 11), 0xC9);
  EXPECT_EQ(a.CharAt(0, 6, 65), 0xBB);
  EXPECT_EQ(a.CharAt(0, 19, 11), 0xC8);
  EXPECT_EQ(a.CharAt(0, 19, 65), 0xBC);
  EXPECT_EQ(a.CharAt(0, 6, 12), 0xCD);
  EXPECT_EQ(a.CharAt(0, 10, 11), 0xBA);
  EXPECT_EQ(a.CharAt(0, 10, 30), ' ');
  EXPECT_EQ(a.AttrAt(0, 10, 30), 0x44);
  EXPECT_EQ(a.AttrAt(0, 10, 11), 0x84);
}

TEST(DrawBox, NarrowAndFlatBoxes) {
  VideoMemory video;
  DrawBox(video, {.top = 2, .left = 10, .bottom = 4, .right = 11},
          {.frame = 0x07, .fill = 0x44, .line = FrameLine::kSingle});  // left + 1 = right
  EXPECT_EQ(video.CharAt(0, 2, 10), 0xDA);
  EXPECT_EQ(video.CharAt(0, 2, 11), 0xBF);
  EXPECT_EQ(video.CharAt(0, 3, 10), 0xB3);
  EXPECT_EQ(video.CharAt(0, 3, 11), 0xB3);
  EXPECT_EQ(video.CharAt(0, 4, 10), 0xC0);
  EXPECT_EQ(video.CharAt(0, 4, 11), 0xD9);
  EXPECT_EQ(video.CharAt(0, 2, 12), ' ');

  VideoMemory flat;
  DrawBox(flat, {.top = 5, .left = 1, .bottom = 5, .right = 5},
          {.frame = 0x07, .fill = 0x44});  // top = bottom: only the top line
  EXPECT_EQ(RowText(flat, 0, 5).substr(0, 5), "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(flat.CharAt(0, 6, 1), ' ');
}

// The store's three calls as a screen makes them, on a buffer of the test.
struct Store {
  VideoMemory& video;
  std::span<uint8_t> buffer;
  int LayOut(int slots, int size) const {
    return ScreenStore(video, buffer,
                       {.function = StoreFunction::kLayOut, .slot = slots, .size = size});
  }
  int Save(int slot, ScreenRegion region) const {
    return ScreenStore(video, buffer,
                       {.function = StoreFunction::kSave, .slot = slot, .region = region});
  }
  int Restore(int slot, ScreenRegion region) const {
    return ScreenStore(video, buffer,
                       {.function = StoreFunction::kRestore, .slot = slot, .region = region});
  }
};

TEST(ScreenStore, SavesAndRestoresTheWholeScreen) {
  VideoMemory video;
  std::vector<uint8_t> buffer(16384);
  const Store store{video, buffer};
  ASSERT_EQ(store.LayOut(1, 16384), 0);
  WriteString(video, "the user's screen", 0, 10, 5, 0x1E);
  ASSERT_EQ(store.Save(1, kWholeScreen), 0);
  VideoMemory saved = video;
  WriteString(video, std::string(2000, '#'), 0, 1, 1, 0x4F);
  EXPECT_EQ(store.Restore(1, kWholeScreen), 0);
  EXPECT_EQ(0, std::memcmp(video.Data(), saved.Data(), 4000));
}

TEST(ScreenStore, ResultCodes) {
  VideoMemory video;
  std::vector<uint8_t> buffer(16384);
  const Store store{video, buffer};
  EXPECT_EQ(store.LayOut(1, 1000), 5) << "size below 1024";
  EXPECT_EQ(store.LayOut(0, 16384), 2) << "no slots";
  EXPECT_EQ((Store{video, {}}.Save(1, kWholeScreen)), 1) << "no buffer";

  ASSERT_EQ(store.LayOut(2, 16384), 0);
  const ScreenRegion fiveRows{.top = 1, .left = 1, .bottom = 5, .right = 10};
  EXPECT_EQ(store.Save(3, kWholeScreen), 2) << "slot above the number of slots";
  EXPECT_EQ(store.Save(2, fiveRows), 4) << "slot 2 before slot 1";
  EXPECT_EQ(store.Save(1, {.top = 3, .left = 1, .bottom = 2, .right = 10}), 11) << "zero height";
  EXPECT_EQ(store.Save(1, {.top = 1, .left = 5, .bottom = 5, .right = 4}), 11) << "zero width";

  ASSERT_EQ(store.Save(1, fiveRows), 0);
  EXPECT_EQ(store.Restore(1, {.top = 1, .left = 1, .bottom = 6, .right = 10}), 3)
      << "restoring more than was saved";
}

TEST(ScreenStore, AGrowingSlotMovesTheLaterSlotUp) {
  VideoMemory video;
  std::vector<uint8_t> buffer(16384);
  const Store store{video, buffer};
  ASSERT_EQ(store.LayOut(2, 16384), 0);
  WriteString(video, "AB", 0, 1, 1, 0x07);
  ASSERT_EQ(store.Save(1, {.top = 1, .left = 1, .bottom = 1, .right = 2}), 0);  // 4 bytes
  WriteString(video, "CD", 0, 2, 1, 0x07);
  ASSERT_EQ(store.Save(2, {.top = 2, .left = 1, .bottom = 2, .right = 2}), 0);  // right after
  ASSERT_EQ(store.Save(1, {.top = 1, .left = 1, .bottom = 2, .right = 2}), 0);  // grows to 8
  WriteString(video, "xxxx", 0, 3, 1, 0x07);
  EXPECT_EQ(store.Restore(2, {.top = 3, .left = 1, .bottom = 3, .right = 2}), 0);
  EXPECT_EQ(RowText(video, 0, 3).substr(0, 4), "CDxx") << "slot 2 still holds CD";
}

TEST(ScreenStore, NeverLeavesASmallBuffer) {
  VideoMemory video;
  std::vector<uint8_t> buffer(2048);
  const Store store{video, buffer};
  ASSERT_EQ(store.LayOut(1, 16384), 0);  // claims more than it has
  EXPECT_EQ(store.Save(1, kWholeScreen), 5);
}

TEST(DrawFrame, PrintsADoubleFrameInTheConsoleColours) {
  TestMachine t;
  t.machine.console.Color(8, 4, 0);
  DrawFrame(t.machine.console, {.top = 8, .left = 28, .bottom = 12, .right = 50});
  EXPECT_EQ(t.Text(8, 28, 23), "\xC9" + std::string(21, '\xCD') + "\xBB");
  EXPECT_EQ(t.Text(12, 28, 23), "\xC8" + std::string(21, '\xCD') + "\xBC");
  EXPECT_EQ(t.Text(10, 28, 1), "\xBA");
  EXPECT_EQ(t.Text(10, 50, 1), "\xBA");
  EXPECT_EQ(t.Attr(8, 30), 0x48);
}
