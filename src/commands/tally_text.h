// The tallies of the command line as text and as JSON: the same columns and
// keys for `zelpo check` and `zelpo history`.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/json_writer.h"
#include "commands/output_buffer.h"
#include "wheel/draw_tally.h"

// A table whose rows are a label and the figures of levels 2 to 7, each
// column wide enough for the largest figure of any row.
class TallyTable {
 public:
  explicit TallyTable(std::size_t labelWidth, std::span<const MatchTally> rows);
  void Heading(std::ostream& out, std::string_view label) const;
  void Row(std::ostream& out, std::string_view label, const MatchTally& figures) const;
  // The same into a buffer, for the rows of a long run.
  void Heading(OutputBuffer& out, std::string_view label) const;
  void Row(OutputBuffer& out, std::string_view label, const MatchTally& figures) const;

 private:
  std::size_t labelWidth_;
  std::size_t columnWidth_ = 6;
};

// The numbers of a draw or a set separated by blanks.
std::string NumbersText(std::span<const int> numbers);

// The eight counts, levels 0 to 7, as a JSON array.
void WriteTallyJson(JsonWriter& json, const MatchTally& tally);
