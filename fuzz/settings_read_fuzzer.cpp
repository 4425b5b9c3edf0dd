// zlp.dat as a user may have edited it, taken by the program at start-up, written
// back by it and reset by the installer. Whatever the file holds, the program
// reads a lottery it can work with, and writing the settings back, or the
// installer's reset, keeps every other field as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/settings_file.h"
#include "text/text_forms.h"

namespace {
// A field the writer can carry: one without quotes or line ends.
bool Plain(const std::string& field) { return field.find_first_of("\"\r\n") == std::string::npos; }

void CheckUsable(const Settings& settings) {
  if (settings.poolSize != 0 && (settings.poolSize < 30 || settings.poolSize > 80))
    __builtin_trap();
  if (settings.drawSize < 5 || settings.drawSize > 7) __builtin_trap();
  if (RoundToWhole(NumericValue(settings.drawSizeText)) != settings.drawSize) __builtin_trap();
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.poolSize == b.poolSize && a.drawSize == b.drawSize && a.drawSizeText == b.drawSizeText &&
         a.colorOn == b.colorOn && a.reserved == b.reserved;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const Settings read = SettingsFromText(content);
  CheckUsable(read);
  bool plain = true;
  for (const auto& field : read.reserved) plain = plain && Plain(field);

  // The program's own write reads back as what it wrote.
  if (plain && !SameSettings(read, SettingsFromText(SettingsText(read)))) __builtin_trap();

  // The installer's reset: no pool size, the rest untouched. It writes back
  // the fields as they stood, so every one of them must be one it can carry.
  for (const auto& field : ParseSettingsFields(content)) plain = plain && Plain(field);
  Settings reset = SettingsFromText(WithoutPoolSize(content));
  if (reset.poolSize != 0) __builtin_trap();
  reset.poolSize = read.poolSize;
  if (plain && !SameSettings(read, reset)) __builtin_trap();
  return 0;
}
