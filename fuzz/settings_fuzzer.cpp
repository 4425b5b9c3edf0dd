// The settings reader takes any bytes a user may have typed into zlp.dat.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const auto fields = ParseSettingsFields(content);
  // What is written back must read back as the same fields, unless a field
  // itself holds a quote or a line end, which no written field can carry.
  bool plain = true;
  for (const auto& field : fields)
    plain = plain && field.find_first_of("\"\r\n") == std::string::npos;
  if (plain && ParseSettingsFields(FormatSettingsFields(fields)) != fields) __builtin_trap();
  return 0;
}
