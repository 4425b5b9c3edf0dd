// zlp.dat: one line of six quoted fields, carriage return and line feed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/plain_file.h"

inline constexpr const char* kSettingsFileName = "zlp.dat";

// The settings the file keeps between runs.
struct Settings {
  int16_t colorOn = 1;   // 1 = colour scheme, anything else = monochrome
  int16_t poolSize = 0;  // highest number, 30..80 once set; 0 = not set
  int16_t drawSize = 6;  // numbers drawn, 5..7: the value of drawSizeText
  std::string drawSizeText = " 6";
  std::array<std::string, 3> reserved;  // fields 3, 5 and 6, written back unchanged
};

// The six field texts of a settings line, as the PC's INPUT # reads them:
// quoted fields up to the next quote, others up to a comma or line end with
// blanks trimmed; a line end separates fields like a comma; missing fields
// are empty.
std::array<std::string, 6> ParseSettingsFields(const std::string& content);
// The line the program writes: every field quoted, commas between, CR LF.
std::string FormatSettingsFields(const std::array<std::string, 6>& fields);

// The settings a file's text gives: a value the program cannot use (a pool
// size outside 30..80, a draw size but 5, 6 or 7) counts as not set.
Settings SettingsFromText(const std::string& content);
// The line that holds the settings.
std::string SettingsText(const Settings& settings);
// The text with the pool size set to "0", every other field as it was.
std::string WithoutPoolSize(const std::string& content);

// Reads zlp.dat of the directory; false when it cannot be read.
bool ReadSettings(Settings& settings, const std::filesystem::path& directory);
// Replaces zlp.dat atomically with the settings, through a link to the file
// it leads to; false when it could not be written (the old file is then left
// as it was).
bool WriteSettings(const Settings& settings, const std::filesystem::path& directory);
