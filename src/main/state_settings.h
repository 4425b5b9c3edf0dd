// zlp.dat read into and written from the program's state.
#pragma once

#include <filesystem>

#include "files/settings_file.h"
#include "main/program_state.h"

// Reads the settings of the directory into the state; false when zlp.dat
// cannot be read (the state is then left as it was).
bool ReadSettings(ProgramState& state, const std::filesystem::path& directory);
// Replaces zlp.dat with the state's settings; false when it could not be written.
bool WriteSettings(const ProgramState& state, const std::filesystem::path& directory);
