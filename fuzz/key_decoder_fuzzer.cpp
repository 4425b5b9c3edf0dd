// The key decoder on any input a terminal may deliver at once: every call
// takes at least one unit and gives one key the PC knows.
#include <curses.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {
bool IsPcKey(const std::string& key) {
  if (key.size() == 1) {
    const unsigned char ch = static_cast<unsigned char>(key[0]);
    return (ch >= 32 && ch < 127) || key == keys::kEnter || key == keys::kEsc ||
           key == keys::kBackspace || key == keys::kTab;
  }
  if (key.size() != 2 || key[0] != '\0') return false;
  if (key == keys::kUnknown) return true;
  for (int n = 1; n <= 10; ++n) {
    if (key == keys::F(n)) return true;
  }
  for (const std::string* known :
       {&keys::kUp, &keys::kDown, &keys::kLeft, &keys::kRight, &keys::kHome, &keys::kEnd,
        &keys::kPgUp, &keys::kPgDn, &keys::kIns, &keys::kDel}) {
    if (key == *known) return true;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::deque<CursesInput> arrived;
  while (provider.remaining_bytes() > 0 && arrived.size() < 64) {
    CursesInput input;
    input.functionKey = provider.ConsumeBool();
    // Characters as curses gives them (a byte, or a wide one), function keys
    // from the whole range curses may return.
    input.code = input.functionKey ? provider.ConsumeIntegralInRange<int>(KEY_MIN, KEY_MAX)
                                   : provider.ConsumeIntegralInRange<int>(0, 0x10FFFF);
    arrived.push_back(input);
  }
  while (!arrived.empty()) {
    const std::size_t before = arrived.size();
    if (!IsPcKey(DecodeKey(arrived))) __builtin_trap();
    if (arrived.size() >= before) __builtin_trap();
  }
  return 0;
}
