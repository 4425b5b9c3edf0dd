#include "draw_history.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/shown_text.h"

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
constexpr bool IsMark(char c) { return c == ',' || c == ';' || c == '\t'; }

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
// two quotes inside it stand for one. Each field a view: into the line when
// it holds no quotes, as most do, else into `quoted`, which keeps the room
// of the line before.
// Whether marks part the fields (HasMarks) is given back.
bool SplitFieldsInto(std::string_view text, std::vector<std::string_view>& fields,
                     std::vector<std::string>& quoted) {
  const bool marks = HasMarks(text);
  fields.clear();
  if (text.find('"') == std::string_view::npos) {
    // The marks by byte, so that the scan of a field is one look-up a byte.
    static constexpr std::array<bool, 256> kMarks = [] {
      std::array<bool, 256> table{};
      for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = IsMark(static_cast<char>(c));
      return table;
    }();
    const char* const end = text.data() + text.size();
    const char* at = text.data();
    for (;;) {
      const char* stop = at;
      if (marks) {
        while (stop < end && !kMarks[static_cast<unsigned char>(*stop)]) ++stop;
        fields.emplace_back(at, static_cast<std::size_t>(stop - at));
      } else {
        while (stop < end && !IsBlank(*stop)) ++stop;
        // A run of blanks is one separator.
        if (stop > at) fields.emplace_back(at, static_cast<std::size_t>(stop - at));
      }
      if (stop == end) return marks;
      at = stop + 1;
    }
  }
  auto separates = [marks](char c) { return marks ? IsMark(c) : IsBlank(c); };
  std::size_t count = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    if (count == quoted.size()) quoted.emplace_back();
    std::string& field = quoted[count];
    field.clear();
    bool inQuotes = false;
    std::size_t run = at;
    for (; at < text.size(); ++at) {
      const char c = text[at];
      if (c == '"') {
        field.append(text.substr(run, at - run));
        if (inQuotes && at + 1 < text.size() && text[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          inQuotes = !inQuotes;
        }
        run = at + 1;
      } else if (!inQuotes && separates(c)) {
        break;
      }
    }
    field.append(text.substr(run, at - run));
    ++at;                                   // past the separator
    if (!marks && field.empty()) continue;  // a run of blanks is one separator
    ++count;
  }
  for (std::size_t i = 0; i < count; ++i) fields.emplace_back(quoted[i]);
  return marks;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDate(std::string_view field) { return field.find_first_of("-/.") != std::string_view::npos; }

bool IsBlankLine(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

// ---- column names ----

// A name in lower case, the accented letters of the European languages as
// their plain ones ("Numéro" as "numero"), cut into words of letters and
// runs of digits ("N3" is "n" and "3").
struct NameWords {
  std::vector<std::string> words;
  bool indexed = false;  // holds a run of digits: "Ball 1", "N3"
};

// The plain letters of U+00C0..U+00FF, upper and lower case alike, by the
// second byte of their UTF-8 form; a blank for the signs among them.
std::string_view PlainLetters(unsigned char second) {
  static constexpr std::string_view kPlain = "aaaaaaaceeeeiiiidnooooo ouuuuyty";
  if (second == 0x9F) return "ss";
  if (second < 0x80 || second > 0xBF) return " ";
  return kPlain.substr(((second | 0x20u) - 0xA0u), 1);
}

NameWords WordsOfName(std::string_view name) {
  NameWords result;
  std::string word;
  bool digits = false;
  const auto end = [&] {
    if (word.empty()) return;
    if (digits) {
      result.indexed = true;
    } else {
      result.words.push_back(word);
    }
    word.clear();
  };
  const auto add = [&](char letter) {
    const bool digit = letter >= '0' && letter <= '9';
    if (digit != digits) end();
    digits = digit;
    word += letter;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 'A' && c <= 'Z') {
      add(static_cast<char>(c - 'A' + 'a'));
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      add(static_cast<char>(c));
    } else if (c == 0xC3 && i + 1 < name.size()) {
      const std::string_view plain = PlainLetters(static_cast<unsigned char>(name[++i]));
      if (plain == " ") end();
      for (const char letter : plain) {
        if (letter != ' ') add(letter);
      }
    } else {
      end();
    }
  }
  end();
  return result;
}

bool OneOf(const std::string& word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool StartsAsOneOf(const std::string& word, std::initializer_list<std::string_view> stems) {
  return std::any_of(stems.begin(), stems.end(),
                     [&](std::string_view stem) { return word.starts_with(stem); });
}

bool IsDateWord(const std::string& word) {
  return OneOf(word, {"date", "datum", "fecha", "data", "day", "jour", "tag", "giorno", "dia"}) ||
         StartsAsOneOf(word, {"datum", "fecha"});
}

// The words of a column that is never a drawn number, in English and the
// common European languages; the stems catch compounds ("Zusatzzahl").
bool IsNeverDrawnWord(const std::string& word) {
  return OneOf(word, {"draw",     "draws",         "drawing",        "sorteo",
                      "tirage",   "ziehung",       "estrazione",     "concorso",
                      "concurso", "product",       "produkt",        "produit",
                      "producto", "prodotto",      "game",           "spiel",
                      "jeu",      "juego",         "gioco",          "sequence",
                      "seq",      "supp",          "supps",          "star",
                      "stars",    "stern",         "sterne",         "etoile",
                      "etoiles",  "estrella",      "estrellas",      "stella",
                      "stelle",   "set",           "gain",           "gains",
                      "gewinn",   "premio",        "premi",          "id",
                      "chance",   "jolly",         "reintegro",      "plus",
                      "joker",    "multiplicador", "moltiplicatore", "week",
                      "year",     "month"}) ||
         StartsAsOneOf(word, {"bonus", "extra", "suppl", "power", "mega", "lucky", "super",
                              "addition", "multipl", "machine", "maschine", "jackpot", "prize",
                              "zusatz", "complement", "sequen"});
}

bool IsBallWord(const std::string& word) {
  return OneOf(word, {"ball",   "balls",      "number",       "numbers",   "num",         "nums",
                      "n",      "nr",         "zahl",         "zahlen",    "boule",       "boules",
                      "numero", "numeros",    "nummer",       "nummers",   "numer",       "numery",
                      "kugel",  "kugeln",     "bola",         "bolas",     "pallina",     "palline",
                      "dezena", "dezenas",    "drawn",        "winning",   "main",        "results",
                      "result", "gewinnzahl", "gewinnzahlen", "lottozahl", "lottozahlen", "tal"});
}

// A ball word that names the numbers together when no index follows it.
bool IsAllNumbersWord(const std::string& word) {
  return OneOf(word, {"balls", "numbers", "nums", "zahlen", "boules", "numeros", "nummers",
                      "numery", "kugeln", "bolas", "palline", "dezenas", "drawn", "winning",
                      "results", "gewinnzahlen", "lottozahlen", "main"});
}

}  // namespace

ColumnRole ColumnRoleOf(std::string_view name) {
  const NameWords name_words = WordsOfName(name);
  const std::vector<std::string>& words = name_words.words;
  if (std::any_of(words.begin(), words.end(), IsDateWord)) return ColumnRole::kDate;
  if (std::any_of(words.begin(), words.end(), IsNeverDrawnWord)) return ColumnRole::kNeverDrawn;
  if (!std::any_of(words.begin(), words.end(), IsBallWord)) return ColumnRole::kOther;
  if (name_words.indexed) return ColumnRole::kBall;
  if (std::any_of(words.begin(), words.end(), IsAllNumbersWord)) return ColumnRole::kAllNumbers;
  return ColumnRole::kOther;
}

namespace {

std::string HoldsOnly(std::size_t count, const std::string& where, int drawSize) {
  if (count == 0) return "holds no numbers" + where;
  return "holds only " + std::to_string(count) + (count == 1 ? " number" : " numbers") + where +
         ", a draw has " + std::to_string(drawSize);
}

// The present rule: the first drawSize whole numbers within the pool, in the
// columns that may hold them.
Completion ReadFirstNumbers(std::span<const std::string_view> fields,
                            const std::vector<ColumnRole>& roles, int pool, int drawSize,
                            PastDraw& draw) {
  draw.date.reset();
  draw.numbers.clear();
  NumberMask seen;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    const ColumnRole role = i < roles.size() ? roles[i] : ColumnRole::kOther;
    if (role == ColumnRole::kDate && !draw.date) draw.date = PrintableText(Trimmed(field));
    if (role == ColumnRole::kDate || role == ColumnRole::kNeverDrawn) continue;
    if (static_cast<int>(draw.numbers.size()) == drawSize) continue;  // bonus numbers and the rest
    if (const std::optional<int> number = WholeNumber(Trimmed(field))) {
      if (*number < 1 || *number > pool) continue;
      if (seen.Has(*number)) return Failure{std::to_string(*number) + " is given twice"};
      seen.Add(*number);
      draw.numbers.push_back(*number);
    } else if (!draw.date && IsDate(field)) {
      draw.date = PrintableText(Trimmed(field));
    }
  }
  if (static_cast<int>(draw.numbers.size()) < drawSize) {
    return Failure{HoldsOnly(draw.numbers.size(), " within 1.." + std::to_string(pool), drawSize)};
  }
  return Success();
}

}  // namespace

Outcome<PastDraw> ReadDrawLine(std::string_view text, int pool, int drawSize) {
  PastDraw draw;
  std::vector<std::string_view> fields;
  std::vector<std::string> quoted;
  static_cast<void>(SplitFieldsInto(text, fields, quoted));
  if (Completion read = ReadFirstNumbers(fields, {}, pool, drawSize, draw); !read) {
    return Failure{read.Reason()};
  }
  return draw;
}

DrawFileReader::DrawFileReader(std::istream& in, int pool, int drawSize,
                               std::optional<std::vector<int>> columns)
    : lines_(in),
      pool_(pool),
      drawSize_(drawSize),
      numbers_(NumberListRules::Within(pool)
                   .AtMost(static_cast<std::size_t>(std::max(drawSize, 0)),
                           "a draw has " + std::to_string(drawSize))
                   .PartedBy(" \t,;-")) {
  if (columns) {
    byColumns_ = columnsGiven_ = true;
    for (const int column : *columns) {
      if (column < 1) continue;
      if (roles_.size() < static_cast<std::size_t>(column)) {
        roles_.resize(static_cast<std::size_t>(column), ColumnRole::kOther);
      }
      roles_[static_cast<std::size_t>(column - 1)] = ColumnRole::kBall;
    }
  }
}

void DrawFileReader::TakeHeader(std::span<const std::string_view> fields) {
  roles_.clear();
  for (const std::string_view name : fields) {
    // A column named for all the numbers takes in the unnamed ones after it,
    // as a spreadsheet's merged heading does.
    const bool unnamed = Trimmed(name).empty();
    roles_.push_back(unnamed && !roles_.empty() && roles_.back() == ColumnRole::kAllNumbers
                         ? ColumnRole::kAllNumbers
                         : ColumnRoleOf(name));
  }
  byColumns_ = std::any_of(roles_.begin(), roles_.end(), [](ColumnRole role) {
    return role == ColumnRole::kBall || role == ColumnRole::kAllNumbers;
  });
}

bool DrawFileReader::ReadPlainColumns(std::span<const std::string_view> fields, PastDraw& draw) {
  const ColumnRole past = !roles_.empty() && roles_.back() == ColumnRole::kAllNumbers
                              ? ColumnRole::kAllNumbers
                              : ColumnRole::kOther;
  const auto most = static_cast<std::size_t>(std::max(drawSize_, 0));
  NumberMask seen;
  std::optional<std::string_view> date;
  draw.numbers.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const ColumnRole role = i < roles_.size() ? roles_[i] : past;
    const std::string_view field = Trimmed(fields[i]);
    if (role == ColumnRole::kBall || role == ColumnRole::kAllNumbers) {
      if (field.empty()) continue;
      if (field.size() > 3) return false;
      int value = 0;
      for (const char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
      }
      if (value < 1 || value > pool_ || seen.Has(value) || draw.numbers.size() >= most) {
        return false;
      }
      seen.Add(value);
      draw.numbers.push_back(value);
    } else if (!date &&
               (role == ColumnRole::kDate || (role == ColumnRole::kOther && IsDate(field)))) {
      date = field;
    }
  }
  if (draw.numbers.size() < most) return false;
  if (!date) {
    draw.date.reset();
  } else if (IsPrintableAscii(*date)) {
    // Into the room the draw's last date had.
    if (!draw.date) draw.date.emplace();
    draw.date->assign(*date);
  } else {
    draw.date = PrintableText(*date);
  }
  return true;
}

Completion DrawFileReader::ReadColumns(std::span<const std::string_view> fields, PastDraw& draw) {
  if (quick_ && ReadPlainColumns(fields, draw)) return Success();
  draw.date.reset();
  numbers_.Reset();
  // Fields past the header's last column belong to it when it holds all the numbers.
  const ColumnRole past = !roles_.empty() && roles_.back() == ColumnRole::kAllNumbers
                              ? ColumnRole::kAllNumbers
                              : ColumnRole::kOther;
  Completion read = Success();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const ColumnRole role = i < roles_.size() ? roles_[i] : past;
    const std::string_view field = Trimmed(fields[i]);
    if (role == ColumnRole::kBall || role == ColumnRole::kAllNumbers) {
      if (read) read = numbers_.Read(field);
    } else if (!draw.date &&
               (role == ColumnRole::kDate || (role == ColumnRole::kOther && IsDate(field)))) {
      draw.date = PrintableText(field);
    }
  }
  draw.numbers = numbers_.Numbers();
  if (!read) return Failure{PrintableText(read.Reason())};
  if (static_cast<int>(draw.numbers.size()) < drawSize_) {
    return Failure{HoldsOnly(draw.numbers.size(), " in its drawn-number columns", drawSize_)};
  }
  return Success();
}

DrawFileReader::Step DrawFileReader::Next(PastDraw& draw, SkippedLine& skipped) {
  for (;;) {
    const TextLines::Read read = lines_.Next(text_);
    if (read == TextLines::Read::kEnd) return lines_.Failed() ? Step::kStopped : Step::kEnd;
    const std::int64_t line = lines_.LineNumber();
    if (read == TextLines::Read::kNotText) {
      stopReason_ =
          "line " + std::to_string(line) +
          (lines_.SawZeroByte() ? " holds a zero byte: this is not a text file"
                                : " runs on for more than 16 MiB without a line end: this is not a "
                                  "file of lines");
      return Step::kStopped;
    }
    if (IsBlankLine(text_)) continue;
    const bool first = !seenLine_;
    seenLine_ = true;
    if (lines_.Cut()) {
      skipped = {line, "is longer than 64 KiB"};
      return Step::kSkipped;
    }
    const bool lineMarks = SplitFieldsInto(text_, fields_, quoted_);
    const std::span<const std::string_view> fields = fields_;
    if (first && !columnsGiven_ && lineMarks) {
      TakeHeader(fields);
      if (byColumns_) {
        headerLine_ = line;
        continue;
      }
      roles_.clear();
    }
    // A line parted by blanks only has no columns to match the header's.
    const bool marks = lineMarks;
    Completion found = byColumns_ && (columnsGiven_ || marks)
                           ? ReadColumns(fields, draw)
                           : ReadFirstNumbers(fields, marks ? roles_ : std::vector<ColumnRole>{},
                                              pool_, drawSize_, draw);
    if (found) {
      draw.line = line;
      return Step::kDraw;
    }
    if (first) {
      // A first line without a draw is the header; the columns it names for
      // anything but numbers stay out of the draws that follow.
      headerLine_ = line;
      if (!byColumns_ && lineMarks) TakeHeader(fields);
      continue;
    }
    skipped = {line, found.Reason()};
    return Step::kSkipped;
  }
}

DrawHistory ReadDrawHistory(std::istream& in, int pool, int drawSize,
                            std::optional<std::vector<int>> columns) {
  DrawHistory history;
  DrawFileReader reader(in, pool, drawSize, std::move(columns));
  PastDraw draw;
  SkippedLine skipped;
  for (;;) {
    const DrawFileReader::Step step = reader.Next(draw, skipped);
    if (step == DrawFileReader::Step::kDraw) {
      history.draws.push_back(draw);
    } else if (step == DrawFileReader::Step::kSkipped) {
      history.skipped.push_back(skipped);
    } else {
      history.stopReason = reader.StopReason();
      break;
    }
  }
  history.headerLine = reader.HeaderLine();
  return history;
}
