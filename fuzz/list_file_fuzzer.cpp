// The list reader and the set-line positions take any bytes a user may have
// put into DRW-SIX.DAT.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/list_file.h"
#include "wheel/set_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ListReader reader =
      ListReader::FromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string text;
  while (reader.ReadLine(text)) {
    const auto positions = SetPositionViews(text);
    for (const auto& position : positions) {
      if (position.size() > 4) __builtin_trap();
    }
  }
  return 0;
}
