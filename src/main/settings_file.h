// zlp.dat: one line of six quoted fields, carriage return and line feed.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "main/plain_file.h"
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
// Replaces zlp.dat atomically with the state's settings, through a link to
// the file it leads to; false when it could not be written (the old file is
// then left as it was).
bool WriteSettings(const ProgramState& state, const std::filesystem::path& directory);

// Replaces a file with the content through a FileReplacement. False, with
// errno set, when any step fails; the temporary file is removed then.
bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& content,
                           FileReplacement::Links links = FileReplacement::Links::kReplaceTheLink);
