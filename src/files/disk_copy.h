// A ZELPO folder made from the master disk, done in-process, the same for
// COPYZLP and for zelpo init: making the target directory, copying the
// master disk's files and resetting the pool size of the copied settings
// file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What went wrong: what the installer tried, on which path, and the system's
// reason.
struct CopyFailure {
  std::string what;
  std::string path;
  std::string reason;
};

// The folder of the running program, its links followed: the master disk an
// installed program runs from. Empty, with the reason, when it is not known.
std::filesystem::path ProgramFolder(std::string& reason);

// Creates the directory; one that already exists is used.
std::optional<CopyFailure> MakeDirectory(const std::filesystem::path& folder,
                                         const std::string& dosName);

// Copies the program's files of the master folder (the programs, the settings
// file, the README and the manual pages; never a list or another file a run
// left there) into the target folder in the order of their names, each
// through a temporary file renamed over the older copy. A target that leads
// into the master folder is refused before anything is copied.
// shown(name) is called before each file is copied; copied receives the
// target path of every file that was copied.
std::optional<CopyFailure> CopyMasterFiles(const std::filesystem::path& master,
                                           const std::filesystem::path& target,
                                           const std::string& targetDosName,
                                           const std::function<void(const std::string&)>& shown,
                                           std::vector<std::filesystem::path>& copied);

// The copied settings file among the copied files, its name compared without
// regard to case; empty when none was copied.
std::filesystem::path CopiedSettingsFile(const std::vector<std::filesystem::path>& copied);

// Sets the pool size of the settings file to "0", every other field as it
// was, replacing the file atomically.
std::optional<CopyFailure> ResetPoolSize(const std::filesystem::path& settingsFile,
                                         const std::string& dosName);
