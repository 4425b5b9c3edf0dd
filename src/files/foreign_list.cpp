#include "files/foreign_list.h"

#include <algorithm>
#include <cctype>
#include <streambuf>
#include <string_view>

#include "files/draw_history.h"
#include "files/set_numbers.h"
#include "files/text_lines.h"
#include "text/shown_text.h"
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
  // Every set in its order, so that a file changed between two readings tells.
  constexpr std::uint64_t kPrime = 0x100000001B3;
  facts.digest = (facts.digest ^ set.size) * kPrime;
  for (std::size_t i = 0; i < set.size; ++i)
    facts.digest = (facts.digest ^ set.numbers[i]) * kPrime;
  const int size = set.size;
  facts.fewest = facts.sets == 0 ? size : std::min(facts.fewest, size);
  facts.most = std::max(facts.most, size);
  ++facts.sets;
  take(set);
}

std::string AtLine(std::int64_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Which fields of a line hold the set: every one but those named for
// something else, or only the columns named or given for the numbers.
struct SetFields {
  std::vector<ColumnRole> roles;  // by column; none: every field
  bool byColumns = false;         // only the columns named or given for numbers
  bool given = false;             // by --columns, not by a header

  bool Holds(std::size_t column) const {
    if (column >= roles.size()) {
      // Past a header's last column, the fields belong to a column of all the numbers.
      return !byColumns || (!given && !roles.empty() && roles.back() == ColumnRole::kAllNumbers);
    }
    const ColumnRole role = roles[column];
    if (byColumns) return role == ColumnRole::kBall || role == ColumnRole::kAllNumbers;
    return role != ColumnRole::kDate && role != ColumnRole::kNeverDrawn;
  }
};

// Whether a line without quotes has no more fields, parted by commas,
// semicolons or tabs, than a header's columns.
bool FitsColumns(std::string_view text, std::size_t columns) {
  if (text.find('"') != std::string_view::npos) return false;
  const auto marks = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return c == ',' || c == ';' || c == '\t'; }));
  return marks < columns;
}

Outcome<ForeignListFacts> ReadLines(std::istream& in, int pool, int drawSize,
                                    const std::optional<std::vector<int>>& columns,
                                    const std::function<void(const LotterySet&)>& take) {
  ForeignListFacts facts;
  TextLines lines(in);
  NumberListReader numbers(SetRules(pool, drawSize, " \t"));
  SetFields where;
  if (columns) where = {GivenColumnRoles(*columns), true, true};
  std::string text;
  std::vector<int> plain;
  bool numbersOnly = false;  // every column the header names holds numbers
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
    // After the first line, the common form is read in place where no header
    // or --columns chose columns, or where a header names numbers in every
    // column and the line, without quotes, has no more fields than it;
    // anything else by the careful reader.
    if (!first && (where.roles.empty() || (numbersOnly && FitsColumns(text, where.roles.size()))) &&
        ReadSetInPlainForm(text, pool, drawSize, plain)) {
      TakeSet(plain, facts, take);
      continue;
    }
    const std::vector<std::string> fields = SplitFields(text);
    const bool marks = HasMarks(text);
    // A header holds no number at all, or names the columns; a first line
    // that holds a number and names none is a set, checked as every other.
    const bool header = first && ((marks && NamesColumns(fields)) || !HoldsANumber(fields));
    first = false;
    if (header) {
      if (!columns && marks) {
        where.roles = HeaderRoles(fields);
        where.byColumns = NamesDrawnNumbers(where.roles);
        numbersOnly = std::all_of(where.roles.begin(), where.roles.end(), [](ColumnRole role) {
          return role == ColumnRole::kBall || role == ColumnRole::kAllNumbers;
        });
      }
      continue;
    }
    // A line parted by blanks only has no columns to match the header's.
    const bool everyField = !marks && !where.given;
    numbers.Reset();
    std::size_t emptyColumn = 0;  // the first empty cell among the set's, from 1
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view field = Trimmed(fields[i]);
      // A number past the columns a header names is no part of a column.
      if (!everyField && !where.given && i >= where.roles.size() && !where.Holds(i) &&
          !field.empty()) {
        return Failure{AtLine(line, "column " + std::to_string(i + 1) + " holds " + Quoted(field) +
                                        ", past the columns of the header")};
      }
      if (!everyField && !where.Holds(i)) continue;
      if (field.empty()) {
        if (emptyColumn == 0) emptyColumn = i + 1;
        continue;
      }
      // An empty cell before a number is a number missing, not a shorter set.
      if (emptyColumn != 0) {
        return Failure{AtLine(line, "column " + std::to_string(emptyColumn) +
                                        " is empty: a number of the set is missing")};
      }
      if (Completion done = numbers.Read(field); !done) {
        return Failure{AtLine(line, PrintableText(done.Reason()))};
      }
    }
    if (Completion some = numbers.NotEmpty(); !some) return Failure{AtLine(line, some.Reason())};
    TakeSet(numbers.Numbers(), facts, take);
  }
  if (lines.Failed()) return Failure{"it could not be read to its end"};
  return facts;
}

// UTF-16 text as the UTF-8 that the JSON reader takes byte by byte.
class DecodedText : public std::streambuf {
 public:
  explicit DecodedText(std::istream& in) : text_(in) {}

 private:
  int_type underflow() override {
    buffer_.clear();
    while (buffer_.size() < 4096) {
      const std::int32_t c = text_.Character();
      if (c < 0) break;
      AppendUtf8(buffer_, static_cast<std::uint32_t>(c));
    }
    if (buffer_.empty()) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type(*gptr());
  }

  TextLines text_;
  std::string buffer_;
};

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
                                          const std::function<void(const LotterySet&)>& take,
                                          const std::optional<std::vector<int>>& columns) {
  // The first character that is not a blank tells JSON from lines; the
  // reading starts again from the start for either.
  const std::istream::pos_type start = in.tellg();
  const int first = in.get();
  const int second = in.get();
  in.clear();
  in.seekg(start);
  if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
    // UTF-16: JSON is read as it is decoded, lines as TextLines decodes them.
    DecodedText decoded(in);
    std::istream text(&decoded);
    int c = text.peek();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      text.get();
      c = text.peek();
    }
    if (!columns && (c == '{' || c == '[')) return JsonList(text, pool, drawSize, take).Read();
    in.clear();
    in.seekg(start);
    return ReadLines(in, pool, drawSize, columns, take);
  }
  if (in.peek() == 0xEF) {
    in.get();
    if (in.get() != 0xBB || in.get() != 0xBF) in.seekg(start);
  }
  int c = in.peek();
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    in.get();
    c = in.peek();
  }
  if (!columns && (c == '{' || c == '[')) {
    in.seekg(start);
    if (in.peek() == 0xEF) in.ignore(3);
    return JsonList(in, pool, drawSize, take).Read();
  }
  in.clear();
  in.seekg(start);
  return ReadLines(in, pool, drawSize, columns, take);
}
