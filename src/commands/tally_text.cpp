#include "commands/tally_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

TallyTable::TallyTable(std::size_t labelWidth, std::span<const MatchTally> rows)
    : labelWidth_(labelWidth) {
  std::int64_t widest = 0;
  for (const MatchTally& row : rows) {
    for (int level = 2; level <= 7; ++level) {
      widest = std::max(widest, row[static_cast<std::size_t>(level)]);
    }
  }
  // Counts are never negative: the widest is the largest.
  char digits[24];
  const auto length =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, widest).ptr - digits);
  columnWidth_ = std::max(columnWidth_, length + 2);
}

namespace {
// Blanks at `at`, as many as asked: a whole run of them is stored at once
// and the pointer moved past those wanted, the room being there.
constexpr std::size_t kBlankRun = 32;
char* Blanks(char* at, std::size_t count) {
  static constexpr char kBlanks[kBlankRun + 1] = "                                ";
  if (count > kBlankRun) return std::fill_n(at, count, ' ');
  std::memcpy(at, kBlanks, kBlankRun);
  return at + count;
}

void WriteRow(OutputBuffer& out, std::string_view label, std::size_t labelWidth,
              std::size_t columnWidth, const std::int64_t* figures) {
  // A row of the usual widths is put straight into the buffer's room.
  if (labelWidth + label.size() + 6 * (columnWidth + 20 + kBlankRun) + 1 <=
      OutputBuffer::kMostAtOnce) {
    char* const start = out.Room();
    char* at = std::copy(label.begin(), label.end(), start);
    if (label.size() < labelWidth) at = Blanks(at, labelWidth - label.size());
    for (int level = 2; level <= 7; ++level) {
      char digits[24];
      const char* end = std::to_chars(digits, digits + sizeof digits, figures[level]).ptr;
      const auto length = static_cast<std::size_t>(end - digits);
      if (length < columnWidth) at = Blanks(at, columnWidth - length);
      at = std::copy(static_cast<const char*>(digits), end, at);
    }
    *at++ = '\n';
    out.Took(at);
    return;
  }
  out.Put(label);
  if (label.size() < labelWidth) out.Blanks(labelWidth - label.size());
  for (int level = 2; level <= 7; ++level) out.NumberIn(figures[level], columnWidth);
  out.Put('\n');
}

constexpr std::int64_t kLevels[8] = {0, 1, 2, 3, 4, 5, 6, 7};
}  // namespace

void TallyTable::Heading(OutputBuffer& out, std::string_view label) const {
  WriteRow(out, label, labelWidth_, columnWidth_, kLevels);
}

void TallyTable::Row(OutputBuffer& out, std::string_view label, const MatchTally& figures) const {
  WriteRow(out, label, labelWidth_, columnWidth_, figures.data());
}

// A stream's padding and number inserters cost more than the rest of a
// long history: the row is put together first and written at once.
void TallyTable::Heading(std::ostream& out, std::string_view label) const {
  OutputBuffer text(out);
  Heading(text, label);
}

void TallyTable::Row(std::ostream& out, std::string_view label, const MatchTally& figures) const {
  OutputBuffer text(out);
  Row(text, label, figures);
}

std::string NumbersText(std::span<const int> numbers) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

void WriteTallyJson(JsonWriter& json, const MatchTally& tally) {
  json.Array(std::span<const std::int64_t>(tally));
}
