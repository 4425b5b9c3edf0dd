#include "files/foreign_list.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "files/set_numbers.h"
#include "files/text_lines.h"
#include "wheel/number_list.h"

namespace {

// The numbers of a set, parted as a line of the file parts them.
NumberListRules SetRules(int pool, int drawSize, std::string_view separators) {
  return NumberListRules::Within(pool)
      .AtMost(static_cast<std::size_t>(std::clamp(drawSize, 0, kMaxDraw)),
              "a set has at most " + std::to_string(drawSize))
      .PartedBy(separators);
}

// The set of the numbers read, in ascending order, handed on and counted.
void TakeSet(const std::vector<int>& numbers, ForeignListFacts& facts,
             const std::function<void(const LotterySet&)>& take) {
  LotterySet set;
  // Most lists give their sets in order already. The count and the mask are
  // kept apart from the set, so that each number waits on no store before it.
  const bool ascending = numbers.size() <= kMaxDraw &&
                         std::is_sorted(numbers.begin(), numbers.end(), std::less_equal<>());
  std::size_t count = 0;
  NumberMask mask;
  for (const int n : numbers) {
    if (count == kMaxDraw) break;  // the rules allow no more
    const auto value = static_cast<uint8_t>(n);
    mask.Add(value);
    if (ascending) {
      set.numbers[count++] = value;
      continue;
    }
    // Into its place among the few before it.
    std::size_t at = count++;
    for (; at > 0 && set.numbers[at - 1] > n; --at) set.numbers[at] = set.numbers[at - 1];
    set.numbers[at] = value;
  }
  set.size = static_cast<uint8_t>(count);
  facts.numbers = facts.numbers | mask;
  const int size = set.size;
  facts.fewest = facts.sets == 0 ? size : std::min(facts.fewest, size);
  facts.most = std::max(facts.most, size);
  ++facts.sets;
  take(set);
}

std::string AtLine(std::int64_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

bool HoldsALetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

Outcome<ForeignListFacts> ReadLines(std::istream& in, int pool, int drawSize,
                                    const std::function<void(const LotterySet&)>& take) {
  ForeignListFacts facts;
  TextLines lines(in);
  NumberListReader numbers(SetRules(pool, drawSize, " \t,;\""));
  std::string text;
  std::vector<int> plain;
  bool first = true;
  for (;;) {
    const TextLines::Read read = lines.Next(text);
    if (read == TextLines::Read::kEnd) break;
    const std::int64_t line = lines.LineNumber();
    if (read == TextLines::Read::kNotText) {
      return Failure{AtLine(line, lines.SawZeroByte() ? "a zero byte: this is not a text file"
                                                      : "no line end within 16 MiB")};
    }
    if (lines.Cut()) return Failure{AtLine(line, "longer than 64 KiB")};
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    const bool header = first && HoldsALetter(text);
    first = false;
    if (header) continue;
    // The common form is read in place; anything else by the careful reader.
    if (ReadSetInPlainForm(text, pool, drawSize, plain)) {
      TakeSet(plain, facts, take);
      continue;
    }
    numbers.Reset();
    if (Completion done = numbers.Read(text); !done) {
      return Failure{AtLine(line, PrintableText(done.Reason()))};
    }
    if (Completion some = numbers.NotEmpty(); !some) return Failure{AtLine(line, some.Reason())};
    TakeSet(numbers.Numbers(), facts, take);
  }
  if (lines.Failed()) return Failure{"it could not be read to its end"};
  return facts;
}

// Just enough JSON for a list: objects, arrays, whole numbers and plain keys.
class JsonList {
 public:
  JsonList(std::istream& in, int pool, int drawSize,
           const std::function<void(const LotterySet&)>& take)
      : in_(in),
        pool_(pool),
        drawSize_(drawSize),
        take_(take),
        numbers_(SetRules(pool, drawSize, " ")) {
    facts_.format = ForeignFormat::kJson;
  }

  Outcome<ForeignListFacts> Read() {
    if (Peek() == '[') {
      if (Completion sets = Sets(); !sets) return Failure{sets.Reason()};
    } else if (Completion object = Object(); !object) {
      return Failure{object.Reason()};
    }
    if (Peek() != -1) return Failure{AtLine(line_, "more after the end of the list")};
    if (!sawSets_) return Failure{"it holds no \"sets\""};
    return facts_;
  }

 private:
  // The next byte past blanks and line ends, not taken.
  int Peek() {
    for (;;) {
      const int c = in_.peek();
      if (c == '\n') ++line_;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return c == EOF ? -1 : c;
      in_.get();
    }
  }
  Completion Fault(const std::string& what) const { return Failure{AtLine(line_, what)}; }
  Completion Expect(char wanted) {
    if (Peek() != wanted) return Fault(std::string("\"") + wanted + "\" expected");
    in_.get();
    return Success();
  }

  // A key: letters only, which is all a list's keys hold.
  Outcome<std::string> Key() {
    if (Completion quote = Expect('"'); !quote) return Failure{quote.Reason()};
    std::string key;
    for (int c = in_.get(); c != '"'; c = in_.get()) {
      if (c == EOF || key.size() > 16 || !std::isalpha(c)) {
        return Failure{AtLine(line_, "a key other than \"pool\", \"draw\" or \"sets\"")};
      }
      key += static_cast<char>(c);
    }
    return key;
  }

  // A number as its text: the digits, or whatever stands where one should.
  std::string Token() {
    Peek();
    std::string token;
    for (int c = in_.peek(); c != EOF && c != ',' && c != ']' && c != '}' && !std::isspace(c);
         c = in_.peek()) {
      token += static_cast<char>(in_.get());
      if (token.size() > 20) break;
    }
    return token;
  }

  // An object's or array's elements between open and close, parted by
  // commas, each read by element.
  template <typename Element>
  Completion Elements(char open, char close, Element element) {
    if (Completion opened = Expect(open); !opened) return opened;
    if (Peek() == close) {
      in_.get();
      return Success();
    }
    for (;;) {
      if (Completion read = element(); !read) return read;
      if (Peek() == close) break;
      if (Completion comma = Expect(','); !comma) return comma;
    }
    in_.get();
    return Success();
  }

  Completion Object() {
    return Elements('{', '}', [this]() -> Completion {
      Outcome<std::string> key = Key();
      if (!key) return Failure{key.Reason()};
      if (Completion colon = Expect(':'); !colon) return colon;
      if (*key == "sets") return Sets();
      if (*key != "pool" && *key != "draw") {
        return Fault("a key other than \"pool\", \"draw\" or \"sets\"");
      }
      const int lottery = *key == "pool" ? pool_ : drawSize_;
      const std::string token = Token();
      if (WholeNumber(token) != lottery) {
        return Fault("the list is for a " + *key + " of " + PrintableText(token) +
                     ", the lottery here has " + std::to_string(lottery));
      }
      return Success();
    });
  }

  Completion Sets() {
    sawSets_ = true;
    return Elements('[', ']', [this] { return Set(); });
  }

  Completion Set() {
    numbers_.Reset();
    const Completion read = Elements('[', ']', [this]() -> Completion {
      const std::string token = Token();
      if (token.empty()) return Fault("a number expected");
      if (Completion number = numbers_.Read(token); !number) {
        return Fault(PrintableText(number.Reason()));
      }
      return Success();
    });
    if (!read) return read;
    if (Completion some = numbers_.NotEmpty(); !some) return Fault("a set holds no numbers");
    TakeSet(numbers_.Numbers(), facts_, take_);
    return Success();
  }

  std::istream& in_;
  int pool_;
  int drawSize_;
  const std::function<void(const LotterySet&)>& take_;
  NumberListReader numbers_;
  ForeignListFacts facts_;
  std::int64_t line_ = 1;
  bool sawSets_ = false;
};

}  // namespace

Outcome<ForeignListFacts> ReadForeignList(std::istream& in, int pool, int drawSize,
                                          const std::function<void(const LotterySet&)>& take) {
  // The first character that is not a blank tells JSON from lines; the
  // reading starts again from the start for either.
  const std::istream::pos_type start = in.tellg();
  if (in.peek() == 0xEF) {
    in.get();
    if (in.get() != 0xBB || in.get() != 0xBF) in.seekg(start);
  }
  int c = in.peek();
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    in.get();
    c = in.peek();
  }
  if (c == '{' || c == '[') {
    in.seekg(start);
    if (in.peek() == 0xEF) in.ignore(3);
    return JsonList(in, pool, drawSize, take).Read();
  }
  in.clear();
  in.seekg(start);
  return ReadLines(in, pool, drawSize, take);
}
