#include "main/walk_progress.h"

#include <string_view>

#include "screen/colors.h"
#include "screen/direct_video.h"

namespace {

constexpr int kCountdownColumn = 15;
constexpr int kCountColumn = 50;

uint8_t ProgressAttr(int colorOn) { return ColorScheme(colorOn).Attr(style::kPanel); }

// The text of a whole number (a blank, then the digits) appended at out.
char* AppendNumberText(char* out, uint64_t value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  *out++ = ' ';
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* AppendText(char* out, std::string_view text) {
  for (char ch : text) *out++ = ch;
  return out;
}

// Writes the text at row 12 of page 0. With a record of what the cells hold,
// only the stretch that differs is written.
void ShowText(VideoMemory& video, int column, std::string_view text, uint8_t attr,
              ShownText* shown) {
  if (shown != nullptr) shown->digitsEnd = 0;
  if (shown == nullptr || shown->length == 0 || shown->attribute != attr) {
    WriteString(video, text, 0, 12, column, attr);
    if (shown != nullptr) {
      shown->length = text.copy(shown->cells.data(), shown->cells.size());
      shown->attribute = attr;
    }
    return;
  }
  std::size_t first = 0;
  while (first < text.size() && first < shown->length && text[first] == shown->cells[first])
    ++first;
  if (first == text.size()) return;
  std::size_t last = text.size();
  while (last > first && last <= shown->length && text[last - 1] == shown->cells[last - 1]) --last;
  WriteString(video, text.substr(first, last - first), 0, 12, column + static_cast<int>(first),
              attr);
  text.substr(first, last - first).copy(shown->cells.data() + first, shown->cells.size() - first);
  if (last > shown->length) shown->length = last;
}

// The count shown with its digits up to `end`, counted up by one where the
// last digit is a nine: the carry runs back over the nines. False when every
// digit is a nine, so that the count gains one.
bool CarryCountUp(VideoMemory& video, int column, uint8_t attr, uint64_t value, ShownText& shown,
                  std::size_t end) {
  auto& cells = shown.cells;
  std::size_t first = end;
  while (first > 1 && cells[first - 1] == '9') --first;
  if (first == 1) return false;
  --first;  // the digit the carry stops at
  ++cells[first];
  for (std::size_t at = first + 1; at < end; ++at) cells[at] = '0';
  video.WriteText(VideoMemory::Offset(0, 12, column + static_cast<int>(first)),
                  std::string_view(cells.data() + first, end - first), attr);
  shown.value = value;
  return true;
}

// Nine counts in ten: where the end of the count's digits is known and its
// last digit is not a nine, counting up by one is that one cell. False when
// more than that changes. In line: it is the whole of most selections' work
// on the screen.
[[gnu::always_inline]] inline bool LastDigitUpInPlace(VideoMemory& video, int column, uint8_t attr,
                                                      uint64_t value, ShownText& shown) {
  const std::size_t end = shown.digitsEnd;  // known only while the cells are
  if (end <= 1 || shown.attribute != attr || shown.value + 1 != value ||
      shown.cells[end - 1] == '9') {
    return false;
  }
  const char digit = ++shown.cells[end - 1];
  video.WriteCell(VideoMemory::Offset(0, 12, column + static_cast<int>(end) - 1),
                  static_cast<uint8_t>(digit), attr);
  shown.value = value;
  return true;
}

// Counting up by one changes only the last digits of the count shown before
// (" 1234 Selected    "), so only their cells are written. False when nothing
// is known of the cells or the count gains a digit.
bool CountUpInPlace(VideoMemory& video, int column, uint8_t attr, uint64_t value,
                    ShownText& shown) {
  if (shown.length == 0 || shown.attribute != attr || shown.value + 1 != value) return false;
  if (shown.digitsEnd == 0) {  // found once for every count of the same width
    std::size_t end = 1;
    while (end < shown.length && shown.cells[end] != ' ') ++end;
    shown.digitsEnd = end;
  }
  return LastDigitUpInPlace(video, column, attr, value, shown) ||
         CarryCountUp(video, column, attr, value, shown, shown.digitsEnd);
}

// The two progress texts. Their trailing blanks wipe out the last digits of a
// longer value shown before; padTo widens the countdown with blanks to cover
// what earlier, longer countdowns left. The leap passes its run, and a text
// that is already there is not made again.
void ShowProgress(VideoMemory& video, uint8_t attr, uint64_t countdown, uint64_t selected,
                  std::size_t padTo = 0, WalkRun* run = nullptr) {
  char text[80];
  auto show = [&](int column, uint64_t value, ShownText* shown, auto make) {
    if (shown != nullptr && shown->length != 0 && shown->attribute == attr &&
        shown->value == value && padTo == 0) {
      return;
    }
    char* end = make(value);
    ShowText(video, column, std::string_view(text, static_cast<std::size_t>(end - text)), attr,
             shown);
    if (shown != nullptr) shown->value = value;
  };
  show(kCountdownColumn, countdown, run != nullptr ? &run->shownCountdown : nullptr,
       [&](uint64_t value) {
         char* end =
             AppendText(AppendNumberText(AppendText(text, " Selection countdown "), value), "  ");
         while (static_cast<std::size_t>(end - text) < padTo) *end++ = ' ';
         return end;
       });
  if (run != nullptr && CountUpInPlace(video, kCountColumn, attr, selected, run->shownCount))
    return;
  show(kCountColumn, selected, run != nullptr ? &run->shownCount : nullptr,
       [&](uint64_t value) { return AppendText(AppendNumberText(text, value), " Selected    "); });
}

std::size_t CountdownWidth(uint64_t countdown) {
  char text[80];
  return static_cast<std::size_t>(
      AppendText(AppendNumberText(AppendText(text, " Selection countdown "), countdown), "  ") -
      text);
}

// The texts made whole, with the countdown widened to cover the one a run that
// ran out leaves behind it. Kept out of line: its buffers would otherwise give
// every selection the set-up of a large frame.
[[gnu::noinline]] void ShowTexts(VideoMemory& video, uint8_t attr, const WalkStep& step,
                                 WalkRun* run) {
  const std::size_t padTo = step.widestCountdown == 0 ? 0 : CountdownWidth(step.widestCountdown);
  ShowProgress(video, attr, step.countdown, step.selectedCount, padTo, run);
}

// The countdown of a step is the one shown, in the same colours.
bool CountdownStands(uint8_t attr, const WalkStep& step, const WalkRun& run) {
  const ShownText& countdown = run.shownCountdown;
  return step.widestCountdown == 0 && countdown.length != 0 && countdown.attribute == attr &&
         countdown.value == step.countdown;
}

// Row 12 after a call: the two texts.
void ShowStep(VideoMemory& video, int colorOn, const WalkStep& step, WalkRun* run) {
  if (!step.passed) return;
  const uint8_t attr = ProgressAttr(colorOn);
  // The usual selection: the countdown stands as it is shown, and the count
  // goes up by one in place.
  if (run != nullptr && CountdownStands(attr, step, *run) &&
      CountUpInPlace(video, kCountColumn, attr, step.selectedCount, run->shownCount)) {
    return;
  }
  ShowTexts(video, attr, step, run);
}

// The usual selection of a leap, nine in ten: the countdown stands as it is
// shown and only the count's last digit goes up, one cell, without the
// general redraw's look for where the digits end. False when more changes.
bool LastDigitUp(VideoMemory& video, uint8_t attr, const WalkStep& step, WalkRun& run) {
  return step.passed && CountdownStands(attr, step, run) &&
         LastDigitUpInPlace(video, kCountColumn, attr, step.selectedCount, run.shownCount);
}

void StepAt(WalkRun& run, const WalkSetting& setting, VideoMemory& video, double monotonicNow) {
  // The whole texts are written every time; what the leap knows of the cells
  // no longer holds.
  run.shownCountdown = {};
  run.shownCount = {};
  ShowStep(video, setting.colorOn, StepToNextSelection(run, setting.Span(), monotonicNow), nullptr);
}

}  // namespace

void StartWalk(WalkRun& run, int setSize, uint64_t selectionInterval, Clock& clock) {
  const double timerNow = clock.Timer();  // first, as the anchors always were taken
  const double monotonicNow = clock.CoarseMonotonic();
  StartWalk(static_cast<WalkState&>(run), setSize, selectionInterval, timerNow, monotonicNow);
  run.shownCountdown = {};
  run.shownCount = {};
}

void SelectNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock) {
  SelectNextSetAt(run, setting, video, clock.CoarseMonotonic());
}

void SelectNextSetAt(WalkRun& run, const WalkSetting& setting, VideoMemory& video,
                     double monotonicNow) {
  // Outside the leap's table the walk steps, and so is drawn as a step.
  const WalkSpan span = setting.Span();
  if (!LeapCovers(span)) {
    StepAt(run, setting, video, monotonicNow);
    return;
  }
  const WalkStep step = LeapWithinTable(run, span, monotonicNow);
  if (!LastDigitUp(video, ProgressAttr(setting.colorOn), step, run))
    ShowStep(video, setting.colorOn, step, &run);
}

void StepNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock) {
  StepAt(run, setting, video, clock.CoarseMonotonic());
}
