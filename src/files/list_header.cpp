#include "files/list_header.h"

#include <string_view>

#include "wheel/list_lines.h"
#include "wheel/number_list.h"

ListHeaderLines WheelListHeader(double setsWanted, uint64_t possibleSets, int drawSize,
                                int realKeyCount, std::span<const int16_t> hotList,
                                std::span<const int16_t> keySlotsInUse) {
  return {ListHeaderLine1(setsWanted, possibleSets, drawSize, realKeyCount),
          ListHeaderLine2(hotList),
          keySlotsInUse.empty() ? std::string() : ListHeaderLine3(keySlotsInUse)};
}

void WriteListHeader(ListWriter& list, const ListHeaderLines& header) {
  list.WriteQuoted(header.description);
  list.WriteQuoted(header.poolLine);
  if (header.keyLine.empty()) {
    list.WriteEmpty();
  } else {
    list.WriteQuoted(header.keyLine);
  }
}

bool IsListFormLine(std::string_view raw, bool mayBeEmpty) {
  if (raw.empty()) return mayBeEmpty;
  return raw.size() >= 2 && raw.front() == '"' && raw.back() == '"' &&
         raw.find('"', 1) == raw.size() - 1;
}

Outcome<ListHeaderLines> ReadListHeader(ListReader& list, ListForm form) {
  ListHeaderLines header;
  std::string* const lines[] = {&header.description, &header.poolLine, &header.keyLine};
  for (int line = 1; line <= 3; ++line) {
    if (!list.ReadLine(*lines[line - 1])) {
      return Failure{"it ends within its three header lines"};
    }
    if (form == ListForm::kExactly && !IsListFormLine(list.LastRawLine(), line == 3)) {
      return Failure{"line " + std::to_string(line) + " is not text in double quotes"};
    }
  }
  return header;
}

namespace {
// The header only describes the list, so a word that is not a number ends
// what is taken from it instead of refusing the list.
std::vector<int> NumbersAfter(std::string_view line, std::string_view label) {
  const std::size_t start = line.find(label);
  if (start == std::string_view::npos) return {};
  NumberListReader reader(NumberListRules{});
  static_cast<void>(reader.Read(line.substr(start + label.size())));
  return reader.Numbers();
}
}  // namespace

std::vector<int> HeaderHotNumbers(const ListHeaderLines& header) {
  return NumbersAfter(header.poolLine, "POOL:");
}

std::vector<int> HeaderKeyNumbers(const ListHeaderLines& header) {
  return NumbersAfter(header.keyLine, "Key numbers are:");
}
