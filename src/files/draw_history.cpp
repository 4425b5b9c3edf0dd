#include "draw_history.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsMark(char c) { return c == ',' || c == ';' || c == '\t'; }

// Whether a comma, semicolon or tab stands outside quotes: then they part
// the fields and a blank inside a field ("Ball 1", "5 Jan 2024") does not.
bool HasMarks(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && IsMark(c)) return true;
  }
  return false;
}

// The fields of a line: a field in double quotes may hold separators, and
// two quotes inside it stand for one.
std::vector<std::string> SplitFields(std::string_view text) {
  const bool marks = HasMarks(text);
  auto separates = [marks](char c) { return marks ? IsMark(c) : IsBlank(c); };
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::string field;
    bool inQuotes = false;
    for (; at < text.size(); ++at) {
      const char c = text[at];
      if (c == '"') {
        if (inQuotes && at + 1 < text.size() && text[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          inQuotes = !inQuotes;
        }
      } else if (!inQuotes && separates(c)) {
        break;
      } else {
        field += c;
      }
    }
    ++at;                                   // past the separator
    if (!marks && field.empty()) continue;  // a run of blanks is one separator
    fields.push_back(std::move(field));
  }
  return fields;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A field of digits only (leading zeros allowed) as its value, capped so
// that a long one cannot overflow; nullopt for anything else.
std::optional<int> WholeNumber(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 100000);
  }
  return value;
}

bool IsDate(std::string_view field) { return field.find_first_of("-/.") != std::string_view::npos; }

bool IsBlankLine(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

}  // namespace

std::optional<std::string> ReadDrawLine(std::string_view text, int pool, int drawSize,
                                        PastDraw& draw) {
  draw.date.reset();
  draw.numbers.clear();
  NumberMask seen;
  for (const std::string& field : SplitFields(text)) {
    if (static_cast<int>(draw.numbers.size()) == drawSize) break;  // bonus numbers and the rest
    if (const std::optional<int> number = WholeNumber(field)) {
      if (*number < 1 || *number > pool) continue;
      if (seen.Has(*number)) return "holds " + std::to_string(*number) + " twice";
      seen.Add(*number);
      draw.numbers.push_back(*number);
    } else if (!draw.date && IsDate(field)) {
      draw.date = std::string(Trimmed(field));
    }
  }
  if (static_cast<int>(draw.numbers.size()) < drawSize) {
    const std::string within = " within 1.." + std::to_string(pool);
    if (draw.numbers.empty()) return "holds no numbers" + within;
    return "holds only " + std::to_string(draw.numbers.size()) +
           (draw.numbers.size() == 1 ? " number" : " numbers") + within + ", a draw has " +
           std::to_string(drawSize);
  }
  return std::nullopt;
}

DrawHistory ReadDrawHistory(std::istream& in, int pool, int drawSize) {
  DrawHistory history;
  std::string text;
  int lineNumber = 0;
  bool seenLine = false;
  PastDraw draw;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (lineNumber == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (IsBlankLine(text)) continue;
    const std::optional<std::string> problem = ReadDrawLine(text, pool, drawSize, draw);
    const bool first = !seenLine;
    seenLine = true;
    if (!problem) {
      draw.line = lineNumber;
      history.draws.push_back(draw);
    } else if (first) {
      history.headerLine = lineNumber;
    } else {
      history.skipped.push_back({lineNumber, *problem});
    }
  }
  return history;
}
