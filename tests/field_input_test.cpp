#include "screen/field_input.h"

#include <gtest/gtest.h>

#include "screen/clock_text.h"
#include "screen/direct_video.h"
#include "test_machine.h"

namespace {
struct FieldRun {
  std::string result;
  int beeps;
  std::string shown;
};
FieldRun RunField(std::vector<std::string> keys, int maxLength) {
  TestMachine t(std::move(keys));
  std::string result = "old";
  FieldInput(t.machine, {.row = 11, .column = 41, .maxLength = maxLength}, result);
  return {result, t.Beeps(), t.Text(11, 41, 8)};
}
}  // namespace

TEST(FieldInput, Cases) {
  struct Case {
    std::vector<std::string> keys;
    int maxLength;
    std::string result;
    int beeps;
  } cases[] = {
      {{"1", "2", "3", keys::kBackspace, keys::kEnter}, 2, "1", 1},  // third digit refused
      {{keys::kEnter}, 2, "", 0},
      {{"5", ".", keys::kEnter}, 2, "5.", 0},
      {{"a", " ", "-", "7", keys::kEnter}, 2, "7", 3},
      {{"1", "2", keys::kEsc}, 8, kEscMarker, 0},
      {{keys::kBackspace, "4", keys::kEnter}, 2, "4", 1},  // Backspace on an empty field beeps
      {{keys::kUp, "9", keys::kEnter}, 2, "9", 2},         // both characters of an arrow beep
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", keys::kEnter}, 8, "12345678", 1},
  };
  for (const auto& c : cases) {
    FieldRun run = RunField(c.keys, c.maxLength);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.beeps, c.beeps) << c.result;
  }
}

TEST(FieldInput, EchoesAndErases) {
  TestMachine t({"1", "2", keys::kBackspace, keys::kEnter});
  WriteString(t.machine.video, "________", 0, 16, 7, 0x4F);
  std::string result;
  FieldInput(t.machine, {.row = 16, .column = 7, .maxLength = 8}, result);
  EXPECT_EQ(t.Text(16, 7, 8), "1 ______");
  EXPECT_EQ(t.machine.console.Column(), 8);
  EXPECT_TRUE(t.machine.console.CursorVisible());
  EXPECT_EQ(t.machine.console.CursorStart(), 2);
  EXPECT_EQ(t.machine.console.CursorEnd(), 6);
}

TEST(ClockText, HoursAndHalves) {
  struct Case {
    int hour, minute;
    const char* text;
  } cases[] = {{9, 30, "09:30 a.m."},
               {13, 5, " 1:05 p.m."},
               {23, 59, " 11:59 p.m."},
               {12, 30, "12:30 a.m."},
               {0, 30, "00:30 a.m."}};
  for (const auto& c : cases) {
    VirtualClock clock(c.hour * 3600.0 + c.minute * 60.0 + 7);
    std::string text;
    ClockText(clock, text);
    EXPECT_EQ(text, c.text);
  }
}
