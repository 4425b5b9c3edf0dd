#include "screen/direct_video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "test_machine.h"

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
  DrawBox(a, 0x44, 2, 0x84, 0, 6, 11, 19, 65);
  DrawBox(b, 0x44, 2, 0x84, 0, 19, 65, 6, 11);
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
  DrawBox(video, 0x44, 1, 0x07, 0, 2, 10, 4, 11);  // left + 1 = right
  EXPECT_EQ(video.CharAt(0, 2, 10), 0xDA);
  EXPECT_EQ(video.CharAt(0, 2, 11), 0xBF);
  EXPECT_EQ(video.CharAt(0, 3, 10), 0xB3);
  EXPECT_EQ(video.CharAt(0, 3, 11), 0xB3);
  EXPECT_EQ(video.CharAt(0, 4, 10), 0xC0);
  EXPECT_EQ(video.CharAt(0, 4, 11), 0xD9);
  EXPECT_EQ(video.CharAt(0, 2, 12), ' ');

  VideoMemory flat;
  DrawBox(flat, 0x44, 2, 0x07, 0, 5, 1, 5, 5);  // top = bottom: only the top line
  EXPECT_EQ(flat.RowText(0, 5).substr(0, 5), "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(flat.CharAt(0, 6, 1), ' ');
}

TEST(ScreenStore, SavesAndRestoresTheWholeScreen) {
  VideoMemory video;
  std::vector<uint8_t> buffer(16384);
  int result = -1;
  ScreenStore(video, buffer, 0, 0, 0, 0, 0, 0, 1, 16384, result);
  ASSERT_EQ(result, 0);
  WriteString(video, "the user's screen", 0, 10, 5, 0x1E);
  ScreenStore(video, buffer, 1, 0, 1, 1, 25, 80, 1, 0, result);
  ASSERT_EQ(result, 0);
  VideoMemory saved = video;
  WriteString(video, std::string(2000, '#'), 0, 1, 1, 0x4F);
  ScreenStore(video, buffer, 2, 0, 1, 1, 25, 80, 1, 0, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(0, std::memcmp(video.Data(), saved.Data(), 4000));
}

TEST(ScreenStore, ResultCodes) {
  VideoMemory video;
  std::vector<uint8_t> buffer(16384);
  int result = -1;
  ScreenStore(video, buffer, 0, 0, 0, 0, 0, 0, 1, 1000, result);
  EXPECT_EQ(result, 5) << "size below 1024";
  ScreenStore(video, buffer, 0, 0, 0, 0, 0, 0, 0, 16384, result);
  EXPECT_EQ(result, 2) << "no slots";
  ScreenStore(video, {}, 1, 0, 1, 1, 25, 80, 1, 0, result);
  EXPECT_EQ(result, 1) << "no buffer";

  ScreenStore(video, buffer, 0, 0, 0, 0, 0, 0, 2, 16384, result);
  ASSERT_EQ(result, 0);
  ScreenStore(video, buffer, 1, 0, 1, 1, 25, 80, 3, 0, result);
  EXPECT_EQ(result, 2) << "slot above the number of slots";
  ScreenStore(video, buffer, 1, 0, 1, 1, 5, 10, 2, 0, result);
  EXPECT_EQ(result, 4) << "slot 2 before slot 1";
  ScreenStore(video, buffer, 1, 0, 3, 1, 2, 10, 1, 0, result);
  EXPECT_EQ(result, 11) << "zero height";
  ScreenStore(video, buffer, 1, 0, 1, 5, 5, 4, 1, 0, result);
  EXPECT_EQ(result, 11) << "zero width";

  ScreenStore(video, buffer, 1, 0, 1, 1, 5, 10, 1, 0, result);
  ASSERT_EQ(result, 0);
  ScreenStore(video, buffer, 2, 0, 1, 1, 6, 10, 1, 0, result);
  EXPECT_EQ(result, 3) << "restoring more than was saved";
}

TEST(ScreenStore, AGrowingSlotMovesTheLaterSlotUp) {
  VideoMemory video;
  std::vector<uint8_t> buffer(16384);
  int result = -1;
  ScreenStore(video, buffer, 0, 0, 0, 0, 0, 0, 2, 16384, result);
  WriteString(video, "AB", 0, 1, 1, 0x07);
  ScreenStore(video, buffer, 1, 0, 1, 1, 1, 2, 1, 0, result);  // slot 1: 4 bytes
  ASSERT_EQ(result, 0);
  WriteString(video, "CD", 0, 2, 1, 0x07);
  ScreenStore(video, buffer, 1, 0, 2, 1, 2, 2, 2, 0, result);  // slot 2 right after
  ASSERT_EQ(result, 0);
  ScreenStore(video, buffer, 1, 0, 1, 1, 2, 2, 1, 0, result);  // slot 1 grows to 8
  ASSERT_EQ(result, 0);
  WriteString(video, "xxxx", 0, 3, 1, 0x07);
  ScreenStore(video, buffer, 2, 0, 3, 1, 3, 2, 2, 0, result);  // slot 2 still holds CD
  EXPECT_EQ(result, 0);
  EXPECT_EQ(video.RowText(0, 3).substr(0, 4), "CDxx");
}

TEST(ScreenStore, NeverLeavesASmallBuffer) {
  VideoMemory video;
  std::vector<uint8_t> buffer(2048);
  int result = -1;
  ScreenStore(video, buffer, 0, 0, 0, 0, 0, 0, 1, 16384, result);  // claims more than it has
  ASSERT_EQ(result, 0);
  ScreenStore(video, buffer, 1, 0, 1, 1, 25, 80, 1, 0, result);
  EXPECT_EQ(result, 5);
}

TEST(DrawFrame, PrintsADoubleFrameInTheConsoleColours) {
  TestMachine t;
  t.machine.console.Color(8, 4, 0);
  DrawFrame(t.machine.console, 28, 50, 8, 12);
  EXPECT_EQ(t.Text(8, 28, 23), "\xC9" + std::string(21, '\xCD') + "\xBB");
  EXPECT_EQ(t.Text(12, 28, 23), "\xC8" + std::string(21, '\xCD') + "\xBC");
  EXPECT_EQ(t.Text(10, 28, 1), "\xBA");
  EXPECT_EQ(t.Text(10, 50, 1), "\xBA");
  EXPECT_EQ(t.Attr(8, 30), 0x48);
}
