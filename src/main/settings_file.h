// zlp.dat: one line of six quoted fields, carriage return and line feed.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "main/program_state.h"

inline constexpr const char* kSettingsFileName = "zlp.dat";

// The six field texts of a settings line, as the PC's INPUT # reads them:
// quoted fields up to the next quote, others up to a comma or line end with
// blanks trimmed; a line end separates fields like a comma; missing fields
// are empty.
std::array<std::string, 6> ParseSettingsFields(const std::string& content);
// The line the program writes: every field quoted, commas between, CR LF.
std::string FormatSettingsFields(const std::array<std::string, 6>& fields);

// Reads zlp.dat of the directory into the state; false when it cannot be read.
bool ReadSettings(ProgramState& state, const std::filesystem::path& directory);
// Replaces zlp.dat atomically with the state's settings; false when it could
// not be written (the old file is then left as it was).
bool WriteSettings(const ProgramState& state, const std::filesystem::path& directory);

// Replaces a file of the directory atomically: a temporary file beside it,
// flushed to disk, renamed over the old one. False when any step fails; the
// temporary file is removed then.
bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& content);
// The same for content too large to hold: writeContent(fd) puts it into the
// temporary file and returns false when it could not (errno says why).
bool ReplaceFileAtomicallyWith(const std::filesystem::path& file, const std::function<bool(int fd)>& writeContent);
