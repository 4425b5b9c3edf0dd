// Placeholder until the settings file lands.
#include "main/settings_file.h"

std::array<std::string, 6> ParseSettingsFields(const std::string&) { return {}; }
std::string FormatSettingsFields(const std::array<std::string, 6>&) { return {}; }
bool ReadSettings(ProgramState&, const std::filesystem::path&) { return true; }
bool WriteSettings(const ProgramState&, const std::filesystem::path&) { return true; }
bool ReplaceFileAtomically(const std::filesystem::path&, const std::string&) { return false; }
