#include "main/state_settings.h"

bool ReadSettings(ProgramState& state, const std::filesystem::path& directory) {
  Settings settings;
  if (!ReadSettings(settings, directory)) return false;
  state.colorOn = settings.colorOn;
  state.poolSize = settings.poolSize;
  state.drawSize = settings.drawSize;
  state.drawSizeText = settings.drawSizeText;
  state.settingsReserved = settings.reserved;
  return true;
}

bool WriteSettings(const ProgramState& state, const std::filesystem::path& directory) {
  const Settings settings{state.colorOn, state.poolSize, state.drawSize, state.drawSizeText,
                          state.settingsReserved};
  return WriteSettings(settings, directory);
}
