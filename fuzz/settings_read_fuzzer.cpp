// zlp.dat as a user may have edited it, taken by the program at start-up, written
// back by it and reset by the installer. Whatever the file holds, the program
// reads a lottery it can work with, and writing the settings back, or the
// installer's reset, keeps every other field as it was.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "installer/disk_copy.h"
#include "main/program_state.h"
#include "main/state_settings.h"
#include "wheel/text_forms.h"

namespace {
const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-fuzz-settings-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
  }();
  return dir;
}

void Write(const std::filesystem::path& file, const uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

// A field the writer can carry: one without quotes or line ends.
bool Plain(const std::string& field) { return field.find_first_of("\"\r\n") == std::string::npos; }

void CheckUsable(const ProgramState& state) {
  if (state.poolSize != 0 && (state.poolSize < 30 || state.poolSize > 80)) __builtin_trap();
  if (state.drawSize < 5 || state.drawSize > 7) __builtin_trap();
  if (RoundToWhole(NumericValue(state.drawSizeText)) != state.drawSize) __builtin_trap();
}

bool SameSettings(const ProgramState& a, const ProgramState& b) {
  return a.poolSize == b.poolSize && a.drawSize == b.drawSize && a.drawSizeText == b.drawSizeText &&
         a.colorOn == b.colorOn && a.settingsReserved == b.settingsReserved;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = WorkDir();
  const std::filesystem::path file = dir / kSettingsFileName;
  Write(file, data, size);

  ProgramState read;
  if (!ReadSettings(read, dir)) __builtin_trap();
  CheckUsable(read);
  bool plain = true;
  for (const auto& field : read.settingsReserved) plain = plain && Plain(field);

  // The program's own write reads back as what it wrote.
  if (!WriteSettings(read, dir)) __builtin_trap();
  ProgramState again;
  if (!ReadSettings(again, dir)) __builtin_trap();
  if (plain && !SameSettings(read, again)) __builtin_trap();

  // The installer's reset: no pool size, the rest untouched. It writes back
  // the fields as they stood, so every one of them must be one it can carry.
  for (const auto& field : ParseSettingsFields(std::string(reinterpret_cast<const char*>(data), size))) {
    plain = plain && Plain(field);
  }
  Write(file, data, size);
  if (ResetPoolSize(file, "B:ZLP.DAT").has_value()) __builtin_trap();
  ProgramState reset;
  if (!ReadSettings(reset, dir)) __builtin_trap();
  if (reset.poolSize != 0) __builtin_trap();
  reset.poolSize = read.poolSize;
  if (plain && !SameSettings(read, reset)) __builtin_trap();
  return 0;
}
