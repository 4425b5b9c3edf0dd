// A file of past draws as lotteries publish them and players keep them: one
// draw a line, its fields separated by commas, semicolons, tabs or blanks,
// perhaps quoted, perhaps with a date and bonus numbers, perhaps a header
// that names the columns. Read as a stream, in bounded memory.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_lines.h"
#include "wheel/lottery_set.h"
#include "wheel/number_list.h"
#include "wheel/outcome.h"

struct PastDraw {
  std::int64_t line = 0;            // the file's line number, from 1
  std::optional<std::string> date;  // the date column, or the first field holding "-", "/" or "."
  std::vector<int> numbers;         // in the order of the line
  NumberMask Mask() const {
    NumberMask mask;
    for (int n : numbers) mask.Add(n);
    return mask;
  }
};

struct SkippedLine {
  std::int64_t line = 0;
  std::string reason;  // "holds only 4 numbers within 1..49, a draw has 6"
};

// What a header's column name says of the column.
enum class ColumnRole {
  kOther,       // a name that says nothing of the draw
  kBall,        // one drawn number: "Ball 1", "NUMBER DRAWN 2", "N3", "Zahl 4"
  kAllNumbers,  // every drawn number in one field: "Winning Numbers"
  kDate,        // "Draw Date", "Datum": the date of the draw, never a number of it
  kNeverDrawn,  // a draw or sequence number, a bonus, a star, a jackpot...
};
[[nodiscard]] ColumnRole ColumnRoleOf(std::string_view name);
// The role of each column a header names, by column.
[[nodiscard]] std::vector<ColumnRole> HeaderRoles(const std::vector<std::string>& fields);
// The columns given (counted from 1) as the drawn numbers, the rest as others.
[[nodiscard]] std::vector<ColumnRole> GivenColumnRoles(const std::vector<int>& columns);
// Whether some column is named for a drawn number or for them all.
[[nodiscard]] bool NamesDrawnNumbers(const std::vector<ColumnRole>& roles);

// The fields of a line: parted by commas, semicolons or tabs where one stands
// outside quotes (HasMarks), else by runs of blanks; a field in double quotes
// may hold separators, and two quotes inside it stand for one.
[[nodiscard]] bool HasMarks(std::string_view text);
[[nodiscard]] std::vector<std::string> SplitFields(std::string_view text);
// The same fields as views: into the line where it holds no quotes, as most
// do, else into `quoted`, whose strings keep their room from line to line.
// Whether marks part the fields (HasMarks) is given back.
bool SplitFieldsInto(std::string_view text, std::vector<std::string_view>& fields,
                     std::vector<std::string>& quoted);
[[nodiscard]] std::string_view Trimmed(std::string_view text);
// Whether some field starts with a digit: a line that holds a number is no
// header, whatever else it holds.
[[nodiscard]] bool HoldsANumber(const std::vector<std::string>& fields);
// Whether a first line of fields names the columns: one of them is named for
// a date or a drawn number, and none is a date.
[[nodiscard]] bool NamesColumns(const std::vector<std::string>& fields);

// The draw of one line's text without a header: its whole numbers within
// 1..pool, leaving out a date, must be drawSize different ones; the failure
// says why the line holds no draw.
[[nodiscard]] Outcome<PastDraw> ReadDrawLine(std::string_view text, int pool, int drawSize);

// Reads draw after draw. Where the numbers are: the columns given (1-based),
// else the columns a header names as drawn numbers, else every whole number
// within the pool of each line, leaving out the columns a header names for
// anything else and a date, which must be the draw exactly: a line holding
// more stops the reading, since nothing says which are drawn. A header is
// the first line when it names columns or holds no number.
class DrawFileReader {
 public:
  DrawFileReader(std::istream& in, int pool, int drawSize,
                 std::optional<std::vector<int>> columns = std::nullopt);

  enum class Step { kDraw, kSkipped, kEnd, kStopped };
  // The next draw or skipped line; kStopped when the input is no text of
  // lines or a line holds more numbers than a draw (StopReason), or could
  // not be read (Failed).
  [[nodiscard]] Step Next(PastDraw& draw, SkippedLine& skipped);
  std::int64_t HeaderLine() const { return headerLine_; }
  const std::string& StopReason() const { return stopReason_; }
  bool Failed() const { return lines_.Failed(); }
  // Every line by the careful reading alone, to hold the quick reading of
  // the common form against.
  void ReadCarefully() { quick_ = false; }

 private:
  void TakeHeader(const std::vector<std::string>& fields);
  // The numbers in the columns of roles_: a line of the common form read in
  // place, any other by the number reader.
  [[nodiscard]] Completion ReadColumns(std::span<const std::string_view> fields, PastDraw& draw);

  TextLines lines_;
  int pool_;
  int drawSize_;
  std::vector<ColumnRole> roles_;  // by column, from the header or the columns given
  bool byColumns_ = false;         // the numbers are in the columns of roles_
  bool columnsGiven_ = false;      // by the caller, not by a header
  bool seenLine_ = false;
  bool quick_ = true;
  std::int64_t headerLine_ = 0;
  std::string stopReason_;
  std::string text_;
  // The fields of the line read last: views into text_, or into quoted_.
  std::vector<std::string_view> fields_;
  std::vector<std::string> quoted_;
  NumberListReader numbers_;
};

struct DrawHistory {
  std::vector<PastDraw> draws;
  std::vector<SkippedLine> skipped;
  std::int64_t headerLine = 0;  // the line taken as the header, 0 when none
  std::string stopReason;       // why reading stopped before the end, if it did
};

// Every line of the file at once, for files small enough to hold.
[[nodiscard]] DrawHistory ReadDrawHistory(std::istream& in, int pool, int drawSize,
                                          std::optional<std::vector<int>> columns = std::nullopt);
