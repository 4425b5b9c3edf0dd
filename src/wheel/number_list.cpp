#include "wheel/number_list.h"

#include <algorithm>
#include <utility>

#include "text/shown_text.h"

std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 100000);
  }
  return value;
}

NumberListReader::NumberListReader(NumberListRules rules) : rules_(std::move(rules)) {
  rules_.highest = std::clamp(rules_.highest, 0, kHighestListNumber);
}

void NumberListReader::Reset() {
  numbers_.clear();
  seen_.reset();
}

Completion NumberListReader::Add(int number, std::string_view word) {
  if (number < 1 || number > rules_.highest) {
    return Failure{Excerpt(word) + " is outside 1.." + std::to_string(rules_.highest)};
  }
  if (seen_.test(static_cast<std::size_t>(number))) {
    return Failure{std::to_string(number) + " is given twice"};
  }
  if (numbers_.size() >= rules_.most) {
    return Failure{Excerpt(word) + " is one number too many: " + rules_.limit};
  }
  seen_.set(static_cast<std::size_t>(number));
  numbers_.push_back(number);
  return Success();
}

Completion NumberListReader::Read(std::string_view text) {
  // A lone number, as a column of drawn numbers holds, needs no search for
  // separators.
  if (const std::optional<int> number = WholeNumber(text)) return Add(*number, text);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(rules_.separators, at);
    if (start == std::string_view::npos) break;
    at = std::min(text.find_first_of(rules_.separators, start), text.size());
    const std::string_view word = text.substr(start, at - start);
    if (const std::optional<int> number = WholeNumber(word)) {
      if (Completion added = Add(*number, word); !added) return added;
      continue;
    }
    const std::size_t dash = rules_.ranges ? word.find('-') : std::string_view::npos;
    const std::optional<int> from =
        dash == std::string_view::npos ? std::nullopt : WholeNumber(word.substr(0, dash));
    const std::optional<int> to =
        dash == std::string_view::npos ? std::nullopt : WholeNumber(word.substr(dash + 1));
    if (!from || !to) {
      return Failure{Quoted(word) + (rules_.ranges ? " is neither a number nor a range like 1-20"
                                                   : " is not a whole number")};
    }
    if (*from > *to) return Failure{"the range " + Excerpt(word) + " runs backwards"};
    // A range past the highest stops at its first number outside.
    for (int n = *from; n <= std::min(*to, rules_.highest + 1); ++n) {
      if (Completion added = Add(n, std::to_string(n)); !added) return added;
    }
  }
  return Success();
}

Completion NumberListReader::NotEmpty() const {
  if (numbers_.empty()) return Failure{"no numbers are given"};
  return Success();
}

Outcome<std::vector<int>> ReadNumberList(std::string_view text, const NumberListRules& rules) {
  NumberListReader reader(rules);
  if (Completion read = reader.Read(text); !read) return Failure{read.Reason()};
  if (Completion some = reader.NotEmpty(); !some) return Failure{some.Reason()};
  return reader.Numbers();
}
