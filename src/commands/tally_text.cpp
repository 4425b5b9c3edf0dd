#include "commands/tally_text.h"

#include <algorithm>
#include <iomanip>

TallyTable::TallyTable(std::size_t labelWidth, std::span<const MatchTally> rows)
    : labelWidth_(labelWidth) {
  for (const MatchTally& row : rows) {
    for (int level = 2; level <= 7; ++level) {
      columnWidth_ =
          std::max(columnWidth_, std::to_string(row[static_cast<std::size_t>(level)]).size() + 2);
    }
  }
}

void TallyTable::Heading(std::ostream& out, std::string_view label) const {
  out << std::left << std::setw(static_cast<int>(labelWidth_)) << label << std::right;
  for (int level = 2; level <= 7; ++level)
    out << std::setw(static_cast<int>(columnWidth_)) << level;
  out << '\n';
}

void TallyTable::Row(std::ostream& out, std::string_view label, const MatchTally& figures) const {
  out << std::left << std::setw(static_cast<int>(labelWidth_)) << label << std::right;
  for (int level = 2; level <= 7; ++level) {
    out << std::setw(static_cast<int>(columnWidth_)) << figures[static_cast<std::size_t>(level)];
  }
  out << '\n';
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
