#include "commands/tally_text.h"

#include <algorithm>
#include <charconv>

TallyTable::TallyTable(std::size_t labelWidth, std::span<const MatchTally> rows)
    : labelWidth_(labelWidth) {
  for (const MatchTally& row : rows) {
    for (int level = 2; level <= 7; ++level) {
      columnWidth_ =
          std::max(columnWidth_, std::to_string(row[static_cast<std::size_t>(level)]).size() + 2);
    }
  }
}

namespace {
// The row's text gathered and written at once: a stream's padding and
// number inserters cost more than the rest of a long history.
void WriteRow(std::ostream& out, std::string_view label, std::size_t labelWidth,
              std::size_t columnWidth, const std::int64_t* figures) {
  char room[512];
  std::string more;
  const std::size_t most =
      std::max(label.size(), labelWidth) + 6 * std::max<std::size_t>(columnWidth, 20) + 1;
  if (most > sizeof room) more.resize(most);
  char* const start = most > sizeof room ? more.data() : room;
  char* at = std::copy(label.begin(), label.end(), start);
  if (label.size() < labelWidth) at = std::fill_n(at, labelWidth - label.size(), ' ');
  for (int level = 2; level <= 7; ++level) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, figures[level]).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < columnWidth) at = std::fill_n(at, columnWidth - length, ' ');
    at = std::copy(static_cast<const char*>(digits), end, at);
  }
  *at++ = '\n';
  out.write(start, at - start);
}
}  // namespace

void TallyTable::Heading(std::ostream& out, std::string_view label) const {
  const std::int64_t levels[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  WriteRow(out, label, labelWidth_, columnWidth_, levels);
}

void TallyTable::Row(std::ostream& out, std::string_view label, const MatchTally& figures) const {
  WriteRow(out, label, labelWidth_, columnWidth_, figures.data());
}

std::string NumbersText(std::span<const int> numbers) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

void WriteTallyJson(JsonWriter& json, const MatchTally& tally) {
  json.BeginArray();
  for (const std::int64_t count : tally) json.Value(count);
  json.EndArray();
}
