#include "main/combination_walk.h"

#include <cmath>

#include "screen/colors.h"
#include "screen/direct_video.h"

namespace {

using BinomialRows = std::array<std::array<uint64_t, kMaxSetSize + 1>, kMaxLeapHotCount + 1>;

// C(n, r) for n up to the largest hot set and r up to the largest set size, by
// Pascal additions: a running product of 80 x 79 x ... would not stay exact.
constexpr BinomialRows MakeBinomials() {
  BinomialRows rows{};
  for (int n = 0; n <= kMaxLeapHotCount; ++n) {
    rows[n][0] = 1;
    for (int r = 1; r <= kMaxSetSize; ++r) rows[n][r] = n == 0 ? 0 : rows[n - 1][r - 1] + rows[n - 1][r];
  }
  return rows;
}

constexpr BinomialRows kBinomial = MakeBinomials();
static_assert(kBinomial[80][7] == 3'176'716'400ULL);

uint64_t Binomial(int n, int r) { return kBinomial[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)]; }

uint8_t ProgressAttr(int colorOn) { return SchemeAttr(colorOn, TextAttr(15, 4), TextAttr(7, 0)); }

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
void ShowText(VideoMemory& video, int column, std::string_view text, uint8_t attr, ShownText* shown) {
  if (shown == nullptr || shown->length == 0 || shown->attribute != attr) {
    WriteString(video, text, 0, 12, column, attr);
    if (shown != nullptr) {
      shown->length = text.copy(shown->cells.data(), shown->cells.size());
      shown->attribute = attr;
    }
    return;
  }
  std::size_t first = 0;
  while (first < text.size() && first < shown->length && text[first] == shown->cells[first]) ++first;
  if (first == text.size()) return;
  std::size_t last = text.size();
  while (last > first && last <= shown->length && text[last - 1] == shown->cells[last - 1]) --last;
  WriteString(video, text.substr(first, last - first), 0, 12, column + static_cast<int>(first), attr);
  text.substr(first, last - first).copy(shown->cells.data() + first, shown->cells.size() - first);
  if (last > shown->length) shown->length = last;
}

// Counting up by one changes only the last digits of the count shown before
// (" 1234 Selected    "), so only their cells are written. False when nothing
// is known of the cells or the count gains a digit.
bool CountUpInPlace(VideoMemory& video, int column, uint8_t attr, uint64_t value, ShownText& shown) {
  if (shown.length == 0 || shown.attribute != attr || shown.value + 1 != value) return false;
  auto& cells = shown.cells;
  std::size_t end = 1;  // one past the last digit
  while (end < shown.length && cells[end] != ' ') ++end;
  std::size_t first = end;
  while (first > 1 && cells[first - 1] == '9') --first;
  if (first == 1) return false;
  --first;  // the digit the carry stops at
  ++cells[first];
  for (std::size_t at = first + 1; at < end; ++at) cells[at] = '0';
  WriteString(video, std::string_view(cells.data() + first, end - first), 0, 12,
              column + static_cast<int>(first), attr);
  shown.value = value;
  return true;
}

// The two progress texts. Their trailing blanks wipe out the last digits of a
// longer value shown before; padTo widens the countdown with blanks to cover
// what earlier, longer countdowns left. The leap passes its run, and a text
// that is already there is not made again.
void ShowProgress(VideoMemory& video, uint8_t attr, uint64_t countdown, uint64_t selected,
                  std::size_t padTo = 0, WalkRun* run = nullptr) {
  char text[80];
  auto show = [&](int column, uint64_t value, ShownText* shown, auto make) {
    if (shown != nullptr && shown->length != 0 && shown->attribute == attr && shown->value == value &&
        padTo == 0) {
      return;
    }
    char* end = make(value);
    ShowText(video, column, std::string_view(text, static_cast<std::size_t>(end - text)), attr, shown);
    if (shown != nullptr) shown->value = value;
  };
  show(15, countdown, run != nullptr ? &run->shownCountdown : nullptr, [&](uint64_t value) {
    char* end = AppendText(AppendNumberText(AppendText(text, " Selection countdown "), value), "  ");
    while (static_cast<std::size_t>(end - text) < padTo) *end++ = ' ';
    return end;
  });
  if (run != nullptr && CountUpInPlace(video, 50, attr, selected, run->shownCount)) return;
  show(50, selected, run != nullptr ? &run->shownCount : nullptr,
       [&](uint64_t value) { return AppendText(AppendNumberText(text, value), " Selected    "); });
}

std::size_t CountdownWidth(uint64_t countdown) {
  char text[80];
  return static_cast<std::size_t>(AppendText(AppendNumberText(AppendText(text, " Selection countdown "), countdown), "  ") - text);
}

// The count, the times and the projection of a selection.
void NoteSelection(WalkRun& run, const WalkSetting& setting, Clock& clock) {
  ++run.selectedCount;
  const double sinceAnchor = clock.CoarseMonotonic() - run.monotonicAtStart;
  if (sinceAnchor != run.timesReading) {
    run.timesReading = sinceAnchor;
    run.lastSelectionTime = run.timerAtStart + sinceAnchor;
    if (run.lastSelectionTime >= 86400.0) run.lastSelectionTime = std::fmod(run.lastSelectionTime, 86400.0);
    // The run may have been confirmed before midnight and started after it.
    double beforeAnchor = run.timerAtStart - setting.runStartTime;
    if (beforeAnchor < 0) beforeAnchor += 86400.0;
    run.elapsedMinutes = static_cast<float>((beforeAnchor + sinceAnchor) / 60.0);
  }
  const double selectable =
      static_cast<double>(setting.possibleSets) / static_cast<double>(run.selectionInterval);
  const double made = static_cast<double>(run.selectedCount);
  run.projectedMinutes = static_cast<float>((selectable - made) * run.elapsedMinutes / made);
}

// One advance of the odometer; false when every combination has been passed.
bool AdvanceOdometer(WalkRun& run, int k, int h) {
  auto& i = run.comboIndex;
  int16_t& c = run.carryLevel;
  ++i[k];
  if (i[k] == h) c = 1;
  if (i[k] <= h) return true;
  if (c == k) return false;
  const int j = k - c;
  const int v = i[j];
  for (int t = 1; t <= c; ++t) i[j + t] = static_cast<int16_t>(v + 1 + t);
  i[j] = static_cast<int16_t>(v + 1);
  if (i[j] == h - c) ++c;
  return true;
}

bool LeapCovers(const WalkSetting& setting) {
  return setting.setSize >= 1 && setting.setSize <= kMaxSetSize && setting.hotCount > setting.setSize &&
         setting.hotCount <= kMaxLeapHotCount;
}

// The carry level stepping leaves at the combination now in comboIndex. With m
// of the last indices at their maximum it is m. Otherwise it is the level of
// the carry that began this run of the last index: the length of the
// consecutive stretch before it, counted back from index k - 1; in the first
// run no carry has happened yet and the old value stands.
void SetCarryLevel(WalkRun& run, int k, int h) {
  const auto& i = run.comboIndex;
  int atMaximum = 0;
  while (atMaximum < k && i[k - atMaximum] == h - atMaximum) ++atMaximum;
  if (atMaximum > 0) {
    run.carryLevel = static_cast<int16_t>(atMaximum);
    return;
  }
  if (k == 1) return;
  int start = k - 1;
  while (start > 1 && i[start] == i[start - 1] + 1) --start;
  if (start == 1 && i[1] == 1) return;
  run.carryLevel = static_cast<int16_t>(k - start);
}

// Every combination passed: the indices as the last failed advance leaves them.
void EndWalk(WalkRun& run, int k, int h) {
  for (int t = 1; t < k; ++t) run.comboIndex[t] = static_cast<int16_t>(h - k + t);
  run.comboIndex[k] = static_cast<int16_t>(h + 1);
  run.carryLevel = static_cast<int16_t>(k);
  run.runEnd = 2;
}

}  // namespace

void StartWalk(WalkRun& run, int setSize, uint64_t selectionInterval, Clock& clock) {
  run.comboIndex = {};
  for (int t = 1; t < setSize; ++t) run.comboIndex[t] = static_cast<int16_t>(t);
  run.comboIndex[setSize] = static_cast<int16_t>(setSize - 1);
  run.runEnd = 0;
  run.selectionInterval = selectionInterval;
  run.selectedCount = 0;
  run.lastSelectionTime = 0;
  run.elapsedMinutes = 0;
  run.projectedMinutes = 0;
  run.timerAtStart = clock.Timer();
  run.monotonicAtStart = clock.CoarseMonotonic();
  run.timesReading = std::numeric_limits<double>::quiet_NaN();
  run.shownCountdown = {};
  run.shownCount = {};
}

void StepNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock) {
  const uint8_t attr = ProgressAttr(setting.colorOn);
  // The whole texts are written every time; what the leap knows of the cells
  // no longer holds.
  run.shownCountdown = {};
  run.shownCount = {};
  uint64_t counter = 0;
  for (;;) {
    if (!AdvanceOdometer(run, setting.setSize, setting.hotCount)) {
      run.runEnd = 2;
      return;
    }
    ++counter;
    if (counter == run.selectionInterval) {
      NoteSelection(run, setting, clock);
      ShowProgress(video, attr, run.selectionInterval, run.selectedCount);
      return;
    }
    ShowProgress(video, attr, run.selectionInterval - counter, run.selectedCount);
  }
}

void SelectNextSet(WalkRun& run, const WalkSetting& setting, VideoMemory& video, Clock& clock) {
  if (!LeapCovers(setting)) {
    StepNextSet(run, setting, video, clock);
    return;
  }
  const int k = setting.setSize;
  const int h = setting.hotCount;
  const uint64_t d = run.selectionInterval;
  auto& i = run.comboIndex;
  if (i[k] > h) {  // already past the end: one more failed advance
    ++i[k];
    run.runEnd = 2;
    return;
  }

  // The combinations left after the current one within the last L indices are
  // the sum of C(h - i_t, k - t + 1) over those indices (the combinatorial
  // number system read from the end). Find the shortest stretch that holds
  // the d-th next one.
  const bool started = k == 1 ? i[1] >= 1 : i[k] > i[k - 1];
  int length = k;
  uint64_t left = Binomial(h, k);
  if (started) {
    left = 0;
    for (length = 1; length <= k; ++length) {
      const int t = k - length + 1;
      left += Binomial(h - i[t], length);
      if (left >= d) break;
    }
  }
  if (length > k || left < d) {
    // The combinations after the last selection were passed with the countdown
    // running on; the full interval shown at that selection stays blanked
    // behind it (an interval is never more than the count, so a run selects at
    // least once before it ends).
    if (left > 0) {
      ShowProgress(video, ProgressAttr(setting.colorOn), d - left, run.selectedCount,
                   CountdownWidth(d), &run);
    }
    EndWalk(run, k, h);
    return;
  }

  uint64_t after = left - d;  // combinations after the target within the stretch
  if (length == 1) {
    // Along the last index nothing carries: the level turns 1 only when it
    // reaches h (the one before it is then still below its maximum).
    i[k] = static_cast<int16_t>(h - static_cast<int>(after));
    if (i[k] == h) run.carryLevel = 1;
  } else {
    // Unrank the stretch: each index takes the largest complement a whose
    // C(a, r) still fits in what is left. The first one only moves forward.
    const int first = k - length + 1;
    int bound = first == 1 ? h : h - i[first - 1];  // complements stay below this
    int a = started ? h - i[first] - 1 : h - 1;
    for (int t = first; t <= k; ++t) {
      const int r = k - t + 1;
      if (t > first) a = bound - 1;
      if (r == 1) {
        a = static_cast<int>(after);
      } else {
        while (Binomial(a, r) > after) --a;
        after -= Binomial(a, r);
      }
      i[t] = static_cast<int16_t>(h - a);
      bound = a;
    }
    SetCarryLevel(run, k, h);
  }
  NoteSelection(run, setting, clock);
  ShowProgress(video, ProgressAttr(setting.colorOn), d, run.selectedCount, 0, &run);
}

uint64_t CombinationRank(const WalkRun& run, int setSize, int hotCount) {
  // The number of combinations after this one, taken from the last.
  uint64_t after = 0;
  for (int t = 1; t <= setSize; ++t) after += Binomial(hotCount - run.comboIndex[t], setSize - t + 1);
  return Binomial(hotCount, setSize) - 1 - after;
}
