// The whole program on a zlp.dat a user may have edited: it starts, shows the
// main menu, switches the colours (which writes the file back) and quits,
// whatever the file holds, and the file it leaves reads as what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "main/program_state.h"
#include "main/screens.h"
#include "main/state_settings.h"

namespace {
std::string HiddenPages(const VideoMemory& video) {
  const auto* bytes = reinterpret_cast<const char*>(video.Data());
  return std::string(bytes + VideoMemory::kPageBytes,
                     VideoMemory::kBytes - VideoMemory::kPageBytes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Enter skips the intro; Esc leaves the pool-size question when the file
  // holds no usable pool size (and beeps at the menu otherwise); Space
  // switches the colours; "5" quits.
  FuzzMachine t({keys::kEnter, kBarrier, keys::kEsc, kBarrier, keys::kSpace, kBarrier, "5"});
  t.WriteFile(kSettingsFileName, std::string(reinterpret_cast<const char*>(data), size));
  ProgramState before;
  if (!ReadSettings(before, FuzzFolder())) __builtin_trap();

  const std::string hidden = HiddenPages(t.machine.video);
  ProgramState state;
  try {
    if (RunZelpo(state, t.machine) != 0) __builtin_trap();
  } catch (const KeysExhausted&) {
    __builtin_trap();
  }
  // The pages behind the screen stay as the PC started them.
  if (HiddenPages(t.machine.video) != hidden) __builtin_trap();

  ProgramState after;
  if (!ReadSettings(after, FuzzFolder())) __builtin_trap();
  bool plain = true;
  for (const auto& field : before.settingsReserved)
    plain = plain && field.find_first_of("\"\r\n") == std::string::npos;
  if (after.poolSize != before.poolSize || after.drawSizeText != before.drawSizeText)
    __builtin_trap();
  if (after.colorOn != (before.colorOn == 1 ? 0 : 1)) __builtin_trap();
  if (plain && after.settingsReserved != before.settingsReserved) __builtin_trap();
  return 0;
}
