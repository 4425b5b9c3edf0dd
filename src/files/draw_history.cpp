#include "draw_history.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "text/shown_text.h"

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
constexpr bool IsMark(char c) { return c == ',' || c == ';' || c == '\t'; }
constexpr bool IsMarkOrQuote(char c) { return IsMark(c) || c == '"'; }

// Which bytes part the fields, by byte, so that the scan of a field is one
// look-up a byte.
using ByteSet = std::array<bool, 256>;
template <bool (*Parts)(char)>
constexpr ByteSet kPartedBy = [] {
  ByteSet set{};
  for (int c = 0; c < 256; ++c) set[static_cast<std::size_t>(c)] = Parts(static_cast<char>(c));
  return set;
}();

}  // namespace

bool HasMarks(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && IsMark(c)) return true;
  }
  return false;
}

bool SplitFieldsInto(std::string_view text, std::vector<std::string_view>& fields,
                     std::vector<std::string>& quoted) {
  fields.clear();
  // Most lines hold no quotes: every field is then a piece of the line as it
  // stands, parted by the marks where the line holds one, else by blanks.
  std::size_t first = 0;
  while (first < text.size() && !kPartedBy<IsMarkOrQuote>[static_cast<unsigned char>(text[first])])
    ++first;
  if (first == text.size()) {
    for (std::size_t at = 0; at < text.size();) {
      std::size_t stop = at;
      while (stop < text.size() && !IsBlank(text[stop])) ++stop;
      // A run of blanks is one separator.
      if (stop > at) fields.push_back(text.substr(at, stop - at));
      at = stop + 1;
    }
    return false;
  }
  if (text[first] != '"') {
    for (std::size_t at = 0;; ++at) {
      std::size_t stop = at;
      while (stop < text.size() &&
             !kPartedBy<IsMarkOrQuote>[static_cast<unsigned char>(text[stop])])
        ++stop;
      if (stop < text.size() && text[stop] == '"') break;  // read as quoted below
      fields.push_back(text.substr(at, stop - at));
      if (stop == text.size()) return true;
      at = stop;
    }
    fields.clear();
  }
  const bool marks = HasMarks(text);
  auto separates = [marks](char c) { return marks ? IsMark(c) : IsBlank(c); };
  std::size_t count = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    if (count == quoted.size()) quoted.emplace_back();
    std::string& field = quoted[count];
    field.clear();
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
    ++count;
  }
  // The views are taken once every field is written, so that none moves after.
  for (std::size_t i = 0; i < count; ++i) fields.emplace_back(quoted[i]);
  return marks;
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string_view> views;
  std::vector<std::string> quoted;
  static_cast<void>(SplitFieldsInto(text, views, quoted));
  return {views.begin(), views.end()};
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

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
      // A capital after a small letter starts a word: "DrawDate" is "draw date".
      if (i > 0 && name[i - 1] >= 'a' && name[i - 1] <= 'z') end();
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

bool EndsAsOneOf(const std::string& word, std::initializer_list<std::string_view> ends) {
  return std::any_of(ends.begin(), ends.end(),
                     [&](std::string_view end) { return word.ends_with(end); });
}

// The date itself; a weekday or a day of the month is no date of a draw
// ("Day", "Tag", "jour" stand before the date in many files).
bool IsDateWord(const std::string& word) {
  return OneOf(word, {"date", "datum", "fecha", "data"}) ||
         StartsAsOneOf(word, {"datum", "fecha"}) || EndsAsOneOf(word, {"date", "datum"});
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
         // A day or weekday stands before the date; a line or ticket numbers a row.
         OneOf(word, {"day", "days", "weekday", "jour", "tag", "wochentag", "giorno", "dia", "line",
                      "row", "ticket"}) ||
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

bool HoldsANumber(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
    const std::string_view text = Trimmed(field);
    if (text.empty()) return false;
    if (text.front() >= '0' && text.front() <= '9') return true;
    // A full-width digit is a number mistyped, not a name.
    return text.size() >= 3 && text.substr(0, 2) == "\xEF\xBC" &&
           static_cast<unsigned char>(text[2]) >= 0x90 &&
           static_cast<unsigned char>(text[2]) <= 0x99;
  });
}

bool NamesColumns(const std::vector<std::string>& fields) {
  bool named = false;
  for (const std::string& field : fields) {
    const std::string_view text = Trimmed(field);
    // A date that holds a digit is a line's date, never a column's name.
    if (IsDate(text) && text.find_first_of("0123456789") != std::string_view::npos &&
        ColumnRoleOf(text) == ColumnRole::kOther) {
      return false;
    }
    const ColumnRole role = ColumnRoleOf(text);
    named = named || role == ColumnRole::kDate || role == ColumnRole::kBall ||
            role == ColumnRole::kAllNumbers;
  }
  return named;
}

namespace {

std::string HoldsOnly(std::size_t count, const std::string& where, int drawSize) {
  if (count == 0) return "holds no numbers" + where;
  return "holds only " + std::to_string(count) + (count == 1 ? " number" : " numbers") + where +
         ", a draw has " + std::to_string(drawSize);
}

// Whether a word is a month's name or the first three letters or more of
// one, in English, German, French, Spanish or Italian ("Jan", "févr.", "Mai").
bool IsMonthName(std::string_view field) {
  static constexpr std::string_view kMonths[] = {
      "january",   "february",  "march",    "april",    "may",        "june",     "july",
      "august",    "september", "october",  "november", "december",   "januar",   "februar",
      "marz",      "mai",       "juni",     "juli",     "oktober",    "dezember", "janvier",
      "fevrier",   "mars",      "avril",    "juin",     "juillet",    "aout",     "septembre",
      "octobre",   "novembre",  "decembre", "enero",    "febrero",    "marzo",    "abril",
      "mayo",      "junio",     "julio",    "agosto",   "septiembre", "octubre",  "noviembre",
      "diciembre", "gennaio",   "febbraio", "aprile",   "maggio",     "giugno",   "luglio",
      "settembre", "ottobre",   "dicembre"};
  // Most fields are numbers: told apart at their first byte.
  if (field.empty() || (field.front() >= '0' && field.front() <= '9')) return false;
  if (field.back() == '.') field.remove_suffix(1);
  const NameWords name = WordsOfName(field);
  if (name.indexed || name.words.size() != 1 || name.words[0].size() < 3) return false;
  const std::string& word = name.words[0];
  return std::any_of(std::begin(kMonths), std::end(kMonths),
                     [&](std::string_view month) { return month.starts_with(word); });
}

bool IsWeekdayName(std::string_view field) {
  static constexpr std::string_view kDays[] = {
      "monday", "tuesday",  "wednesday", "thursday",   "friday",   "saturday", "sunday",
      "montag", "dienstag", "mittwoch",  "donnerstag", "freitag",  "samstag",  "sonntag",
      "lundi",  "mardi",    "mercredi",  "jeudi",      "vendredi", "samedi",   "dimanche"};
  if (!field.empty() && (field.back() == '.' || field.back() == ',')) field.remove_suffix(1);
  const NameWords name = WordsOfName(field);
  if (name.indexed || name.words.size() != 1 || name.words[0].size() < 2) return false;
  const std::string& word = name.words[0];
  return std::any_of(std::begin(kDays), std::end(kDays),
                     [&](std::string_view day) { return day.starts_with(word); });
}

// The fields [first, last) of a date written with the month's name, as a web
// page gives it ("Sat 02 Jan 2027", "January 2 2027"): its day and year are
// no drawn numbers. Empty where the line holds none.
struct FieldSpan {
  std::size_t first = 0;
  std::size_t last = 0;
  bool Holds(std::size_t i) const { return i >= first && i < last; }
};

FieldSpan MonthDateOf(std::span<const std::string_view> fields) {
  const auto number = [&](std::size_t i, int least, int most) {
    if (i >= fields.size()) return false;
    const std::optional<int> value = WholeNumber(Trimmed(fields[i]));
    return value && *value >= least && *value <= most;
  };
  for (std::size_t m = 0; m < fields.size(); ++m) {
    if (!IsMonthName(Trimmed(fields[m]))) continue;
    const bool dayBefore = m > 0 && number(m - 1, 1, 31);
    FieldSpan span{dayBefore ? m - 1 : m, m + 1};
    if (!dayBefore && number(span.last, 1, 31)) ++span.last;  // "Jan 02"
    if (number(span.last, 1000, 9999)) ++span.last;
    if (span.last - span.first < 2) continue;  // a month's name alone says nothing
    if (span.first > 0 && IsWeekdayName(Trimmed(fields[span.first - 1]))) --span.first;
    return span;
  }
  return {};
}

std::string JoinedFields(std::span<const std::string_view> fields, FieldSpan span) {
  std::string text;
  for (std::size_t i = span.first; i < span.last; ++i) {
    if (!text.empty()) text += ' ';
    text += Trimmed(fields[i]);
  }
  return PrintableText(text);
}

// Without columns named for the numbers: the whole numbers within the pool,
// leaving out the columns named for anything else and the date, must be the
// draw exactly. Where they are more, nothing says which are drawn: tooMany.
Completion ReadExactNumbers(std::span<const std::string_view> fields,
                            const std::vector<ColumnRole>& roles, int pool, int drawSize,
                            PastDraw& draw, bool& tooMany) {
  tooMany = false;
  draw.date.reset();
  draw.numbers.clear();
  const FieldSpan monthDate = MonthDateOf(fields);
  std::optional<std::string> namedDate, otherDate;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view field = Trimmed(fields[i]);
    const ColumnRole role = i < roles.size() ? roles[i] : ColumnRole::kOther;
    if (role == ColumnRole::kDate && !namedDate && !field.empty()) {
      namedDate = PrintableText(field);
    }
    if (role == ColumnRole::kDate || role == ColumnRole::kNeverDrawn) continue;
    if (monthDate.Holds(i)) {
      if (!otherDate) otherDate = JoinedFields(fields, monthDate);
      continue;
    }
    if (const std::optional<int> number = WholeNumber(field)) {
      // A number outside the pool cannot be drawn: a draw's own number, a year.
      if (*number >= 1 && *number <= pool) draw.numbers.push_back(*number);
    } else if (!otherDate && IsDate(field)) {
      otherDate = PrintableText(field);
    }
  }
  draw.date = namedDate ? namedDate : otherDate;
  const auto count = static_cast<int>(draw.numbers.size());
  const auto within = [pool] { return " within 1.." + std::to_string(pool); };
  if (count < drawSize) return Failure{HoldsOnly(draw.numbers.size(), within(), drawSize)};
  if (count > drawSize) {
    tooMany = true;
    return Failure{"holds " + std::to_string(count) + " numbers" + within() + ", a draw has " +
                   std::to_string(drawSize) +
                   ", and nothing says which are drawn: name their columns with --columns"};
  }
  NumberMask seen;
  for (const int n : draw.numbers) {
    if (seen.Has(n)) return Failure{std::to_string(n) + " is given twice"};
    seen.Add(n);
  }
  return Success();
}

}  // namespace

Outcome<PastDraw> ReadDrawLine(std::string_view text, int pool, int drawSize) {
  PastDraw draw;
  bool tooMany = false;
  std::vector<std::string_view> fields;
  std::vector<std::string> quoted;
  static_cast<void>(SplitFieldsInto(text, fields, quoted));
  if (Completion read = ReadExactNumbers(fields, {}, pool, drawSize, draw, tooMany); !read) {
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
    roles_ = GivenColumnRoles(*columns);
  }
}

std::vector<ColumnRole> HeaderRoles(const std::vector<std::string>& fields) {
  std::vector<ColumnRole> roles;
  for (const std::string& name : fields) {
    // A column named for all the numbers takes in the unnamed ones after it,
    // as a spreadsheet's merged heading does.
    const bool unnamed = Trimmed(name).empty();
    roles.push_back(unnamed && !roles.empty() && roles.back() == ColumnRole::kAllNumbers
                        ? ColumnRole::kAllNumbers
                        : ColumnRoleOf(name));
  }
  return roles;
}

std::vector<ColumnRole> GivenColumnRoles(const std::vector<int>& columns) {
  std::vector<ColumnRole> roles;
  for (const int column : columns) {
    if (column < 1) continue;
    if (roles.size() < static_cast<std::size_t>(column)) {
      roles.resize(static_cast<std::size_t>(column), ColumnRole::kOther);
    }
    roles[static_cast<std::size_t>(column - 1)] = ColumnRole::kBall;
  }
  return roles;
}

bool NamesDrawnNumbers(const std::vector<ColumnRole>& roles) {
  return std::any_of(roles.begin(), roles.end(), [](ColumnRole role) {
    return role == ColumnRole::kBall || role == ColumnRole::kAllNumbers;
  });
}

void DrawFileReader::TakeHeader(const std::vector<std::string>& fields) {
  roles_ = HeaderRoles(fields);
  byColumns_ = NamesDrawnNumbers(roles_);
}

namespace {

bool IsDrawnRole(ColumnRole role) {
  return role == ColumnRole::kBall || role == ColumnRole::kAllNumbers;
}

// A number as the common form writes it: one to three digits, the first no
// zero. Any other field is left to the number reader.
std::optional<int> PlainNumber(std::string_view field) {
  if (field.empty() || field.size() > 3 || field.front() == '0') return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The date shown, in the room the last one had when it is plain ASCII.
void SetDate(std::optional<std::string>& date, std::string_view text) {
  if (!IsPrintableAscii(text)) {
    date = PrintableText(text);
    return;
  }
  if (!date) date.emplace();
  date->assign(text);
}

}  // namespace

Completion DrawFileReader::ReadColumns(std::span<const std::string_view> fields, PastDraw& draw) {
  // Fields past the header's last column belong to it when it holds all the numbers.
  const ColumnRole past = !roles_.empty() && roles_.back() == ColumnRole::kAllNumbers
                              ? ColumnRole::kAllNumbers
                              : ColumnRole::kOther;
  const auto drawSize = static_cast<std::size_t>(std::max(drawSize_, 0));
  // First the quick reading, taken only where each drawn-number column holds
  // one plain number, new and within the pool, and they are the draw; else
  // the line again through the number reader, which says what is wrong.
  for (bool quick = quick_;; quick = false) {
    if (!quick) numbers_.Reset();
    draw.numbers.clear();
    draw.numbers.reserve(drawSize);  // a draw's room, no more, in a batch of many
    NumberMask seen;
    bool plain = quick;
    Completion read = Success();
    std::optional<std::string_view> namedDate, otherDate;
    for (std::size_t i = 0; i < fields.size() && (plain || !quick); ++i) {
      const ColumnRole role = i < roles_.size() ? roles_[i] : past;
      const std::string_view field = Trimmed(fields[i]);
      if (IsDrawnRole(role)) {
        if (!quick) {
          if (read) read = numbers_.Read(field);
          continue;
        }
        const std::optional<int> number = PlainNumber(field);
        plain = number && *number <= pool_ && !seen.Has(*number) && draw.numbers.size() < drawSize;
        if (!plain) continue;
        seen.Add(*number);
        draw.numbers.push_back(*number);
      } else if (role == ColumnRole::kDate && !namedDate && !field.empty()) {
        namedDate = field;
      } else if (role == ColumnRole::kOther && !otherDate && IsDate(field)) {
        otherDate = field;
      }
    }
    if (quick && (!plain || draw.numbers.size() != drawSize)) continue;
    // The column named for the date is the date, wherever it stands.
    if (const std::optional<std::string_view> date = namedDate ? namedDate : otherDate) {
      SetDate(draw.date, *date);
    } else if (const FieldSpan monthDate = MonthDateOf(fields); monthDate.last > 0) {
      draw.date = JoinedFields(fields, monthDate);
    } else {
      draw.date.reset();
    }
    if (quick) return Success();
    draw.numbers = numbers_.Numbers();
    if (!read) return Failure{PrintableText(read.Reason())};
    if (draw.numbers.size() < drawSize) {
      return Failure{HoldsOnly(draw.numbers.size(), " in its drawn-number columns", drawSize_)};
    }
    return Success();
  }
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
    const bool marks = SplitFieldsInto(text_, fields_, quoted_);
    const std::span<const std::string_view> fields = fields_;
    // A first line is the header only where it holds no number at all or
    // names the columns; else it is a line like every other.
    if (first) {
      const std::vector<std::string> names(fields.begin(), fields.end());
      if ((marks && NamesColumns(names)) || !HoldsANumber(names)) {
        headerLine_ = line;
        if (!columnsGiven_ && marks) TakeHeader(names);
        continue;
      }
    }
    // A line parted by blanks only has no columns to match the header's.
    bool tooMany = false;
    Completion found = byColumns_ && (columnsGiven_ || marks)
                           ? ReadColumns(fields, draw)
                           : ReadExactNumbers(fields, marks ? roles_ : std::vector<ColumnRole>{},
                                              pool_, drawSize_, draw, tooMany);
    if (found) {
      draw.line = line;
      return Step::kDraw;
    }
    if (tooMany) {
      stopReason_ = "line " + std::to_string(line) + " " + found.Reason();
      return Step::kStopped;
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
