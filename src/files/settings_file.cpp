#include "files/settings_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "text/text_forms.h"

std::array<std::string, 6> ParseSettingsFields(const std::string& content) {
  std::array<std::string, 6> fields;
  std::size_t at = 0;
  const std::size_t size = content.size();
  auto isLineEnd = [](char ch) { return ch == '\r' || ch == '\n'; };
  for (auto& field : fields) {
    while (at < size && (content[at] == ' ' || isLineEnd(content[at]))) ++at;
    if (at >= size) break;
    if (content[at] == '"') {
      std::size_t close = content.find('"', at + 1);
      if (close == std::string::npos) close = size;
      field = content.substr(at + 1, close - at - 1);
      at = close + 1;
      while (at < size && content[at] != ',' && !isLineEnd(content[at])) ++at;
    } else {
      std::size_t end = at;
      while (end < size && content[end] != ',' && !isLineEnd(content[end])) ++end;
      field = TrimBlanks(std::string_view(content).substr(at, end - at));
      at = end;
    }
    if (at < size && content[at] == ',') ++at;
  }
  return fields;
}

std::string FormatSettingsFields(const std::array<std::string, 6>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += '"' + fields[i] + '"';
  }
  return line + "\r\n";
}

namespace {
constexpr std::size_t kSettingsReadLimit = 1 << 20;

// The program's lists expect a lottery of 30 to 80 numbers; anything else in
// the file, a value the program never writes, counts as not set so that the
// start-up asks for it.
int16_t PoolSizeFromField(const std::string& field) {
  const double value = NumericValue(field);
  if (value < 1) return 0;
  const long long whole = RoundToWhole(value);
  return whole >= 30 && whole <= 80 ? static_cast<int16_t>(whole) : 0;
}

// A draw size is 5, 6 or 7 after any leading blanks; the text is kept as it stands
// (the installer's "6" without a blank included) so that it is written back
// unchanged until the user chooses a draw size.
bool IsDrawSizeText(const std::string& text) {
  const std::string digit = TrimLeadingBlanks(text);
  return digit == "5" || digit == "6" || digit == "7";
}

int16_t ColorFromField(const std::string& field) {
  const double value = NumericValue(field);
  // Far outside a 16-bit value it can only mean "not 1": monochrome.
  if (value < -32768 || value > 32767) return 0;
  return static_cast<int16_t>(RoundToWhole(value));
}
}  // namespace

bool ReadSettings(Settings& state, const std::filesystem::path& directory) {
  const int fd = OpenPlainFile(directory / kSettingsFileName);
  if (fd < 0) return false;
  // The six fields of a settings line take a few dozen bytes; reading stops
  // after a megabyte, so that a zlp.dat that keeps growing cannot take all
  // memory. Read in small pieces, so that the usual short file costs no
  // megabyte.
  std::string content;
  char piece[4096];
  bool failed = false;
  while (content.size() < kSettingsReadLimit) {
    const std::size_t want = std::min(sizeof piece, kSettingsReadLimit - content.size());
    const ssize_t part = ::read(fd, piece, want);
    if (part < 0 && errno == EINTR) continue;
    failed = part < 0;
    if (part <= 0) break;
    content.append(piece, static_cast<std::size_t>(part));
  }
  ::close(fd);
  if (failed) return false;
  state = SettingsFromText(content);
  return true;
}

bool WriteSettings(const Settings& state, const std::filesystem::path& directory) {
  return ReplaceFileAtomically(directory / kSettingsFileName, SettingsText(state),
                               FileReplacement::Links::kWriteThrough);
}

Settings SettingsFromText(const std::string& content) {
  const auto fields = ParseSettingsFields(content);
  Settings state;
  state.poolSize = PoolSizeFromField(fields[0]);
  state.drawSizeText = IsDrawSizeText(fields[1]) ? fields[1] : std::string(" 6");
  state.drawSize = static_cast<int16_t>(RoundToWhole(NumericValue(state.drawSizeText)));
  state.reserved = {fields[2], fields[4], fields[5]};
  state.colorOn = ColorFromField(fields[3]);
  return state;
}

std::string SettingsText(const Settings& state) {
  const std::array<std::string, 6> fields = {
      NumberText(static_cast<int>(state.poolSize)), state.drawSizeText, state.reserved[0],
      NumberText(static_cast<int>(state.colorOn)),  state.reserved[1],  state.reserved[2]};
  return FormatSettingsFields(fields);
}

std::string WithoutPoolSize(const std::string& content) {
  std::array<std::string, 6> fields = ParseSettingsFields(content);
  fields[0] = std::string(1, '0');  // not a literal: GCC 12 warns falsely of overlap
  return FormatSettingsFields(fields);
}
