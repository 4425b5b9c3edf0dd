#include "files/list_header.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "wheel/list_lines.h"
#include "wheel/number_list.h"

ListHeaderLines WheelListHeader(double setsWanted, uint64_t possibleSets, int drawSize,
                                int realKeyCount, std::span<const int16_t> hotList,
                                std::span<const int16_t> keySlotsInUse) {
  return {ListHeaderLine1(setsWanted, possibleSets, drawSize, realKeyCount),
          ListHeaderLine2(hotList),
          keySlotsInUse.empty() ? std::string() : ListHeaderLine3(keySlotsInUse)};
}

ListHeaderLines GuaranteeListHeader(std::size_t sets, std::span<const KeptGuarantee> kept,
                                    bool inPart, int realKeyCount, std::span<const int16_t> hotList,
                                    std::span<const int16_t> keySlotsInUse,
                                    std::string_view share) {
  std::string line = std::to_string(sets) + (sets == 1 ? " set:" : " sets:");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    line +=
        (i == 0 ? " " : " and ") + std::to_string(kept[i].t) + " if " + std::to_string(kept[i].m);
  }
  line += " of " + std::to_string(hotList.size()) + " numbers";
  if (realKeyCount > 0)
    line += " plus " + std::to_string(realKeyCount) + (realKeyCount == 1 ? " key" : " keys");
  if (!inPart) {
    line += ".";
  } else if (share.empty()) {
    line += " in part.";
  } else {
    line += " on " + std::string(share) + " of the draws.";
  }
  return {std::move(line), ListHeaderLine2(hotList),
          keySlotsInUse.empty() ? std::string() : ListHeaderLine3(keySlotsInUse)};
}

namespace {
// The whole number at the front of text, taken off it; empty when there is none.
std::optional<int> TakeNumber(std::string_view& text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || value < 0) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool TakeWord(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}
}  // namespace

std::vector<KeptGuarantee> GuaranteesNamedIn(std::string_view text) {
  if (!TakeNumber(text) || !(TakeWord(text, " sets: ") || TakeWord(text, " set: "))) return {};
  std::vector<KeptGuarantee> kept;
  do {
    const std::optional<int> t = TakeNumber(text);
    if (!t || !TakeWord(text, " if ")) return {};
    const std::optional<int> m = TakeNumber(text);
    if (!m) return {};
    kept.push_back({*t, *m});
  } while (TakeWord(text, " and "));
  if (!TakeWord(text, " of ") || !TakeNumber(text) || !TakeWord(text, " numbers")) return {};
  if (TakeWord(text, " plus ") &&
      !(TakeNumber(text) && (TakeWord(text, " keys") || TakeWord(text, " key")))) {
    return {};
  }
  // "... on 97.5% of the draws.": the share one guarantee was made for.
  if (kept.size() == 1 && TakeWord(text, " on ")) {
    const std::size_t percent = text.find("% of the draws.");
    if (percent == std::string_view::npos || percent == 0 ||
        text.substr(0, percent).find_first_not_of("0123456789.") != std::string_view::npos) {
      return {};
    }
    kept.front().share = std::string(text.substr(0, percent));
  }
  return kept;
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
