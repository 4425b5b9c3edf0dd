// COPYZLP's arguments: none to install, --help and --version to be told
// about it without a terminal.
#pragma once

#include <iosfwd>
#include <optional>

inline constexpr const char* kCopyzlpVersion = "COPYZLP 2.8";

// The exit status when the arguments settle the run (0 after --help or
// --version, 2 with a short usage on err for anything else); nothing when
// there are none and the installer should start.
std::optional<int> RunInstallerOptions(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err);
