// What every subcommand keeps to: how it tells what went wrong, the one rule
// for its exit status, and the folder lock of a subcommand that writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/folder_lock.h"
#include "wheel/outcome.h"

namespace CLI {
class Validator;
}

// 0 when the work is done; 1 when the command line is right but the work
// fails (a file or a line of one, the drawn numbers given to check, the
// output); 2 when the command line itself is wrong: an unknown subcommand or
// option, a missing value, a value of the wrong form or one outside what
// --help allows. A run stopped by a signal ends with 128 + the signal.
inline constexpr int kExitWorkFailed = 1;
inline constexpr int kExitWrongCommandLine = 2;

// "zelpo COMMAND: text" on one line of err, the control bytes and broken
// UTF-8 of the text escaped.
void Tell(std::ostream& err, std::string_view command, std::string_view text);
// Tells why the work failed; returns 1.
int WorkFailed(std::ostream& err, std::string_view command, std::string_view problem);
// Tells what is wrong with the command line and where its options are
// explained; returns 2.
int WrongCommandLine(std::ostream& err, std::string_view command, std::string_view problem);

// "Usage: zelpo NAME [OPTIONS]..." and where its options are told: the short
// usage every wrong command line of a subcommand ends with.
std::string SubcommandUsage(std::string_view command);

// An option's value as a whole number from least to most, digits only: no
// sign, no blank, nothing that wraps round or saturates.
CLI::Validator WholeNumberFrom(uint64_t least, uint64_t most);

// The columns of --columns LIST, counted from 1: "5-10" or "2,4,6-9"; the
// failure names the option and the fault, for WrongCommandLine.
Outcome<std::vector<int>> ReadColumnsOption(const std::string& text);

// A file that a subcommand would write (`option` `name`) refused when it is,
// by whatever name it goes by (a link, "..", a hard link), one of the files
// the command reads (`reads`, which the message calls `readsAre`) or one the
// program keeps: the settings or the lock of the folder the command works in
// (`folder`) or of the file's own folder.
Completion MayWriteOver(std::string_view option, std::string_view name,
                        const std::filesystem::path& file, const std::filesystem::path& folder,
                        std::initializer_list<std::filesystem::path> reads,
                        std::string_view readsAre);

// The folder of a file that a subcommand replaces, held for as long as the
// lock lives, as the screen program holds its folder: a failure when another
// copy of ZELPO runs there or its zlp.lck is not a plain file. A folder where
// no lock file can be made (a read-only one) is taken without one. Held, the
// folder is rid of the temporary files an earlier writer of the file left
// there when it was killed.
Outcome<std::unique_ptr<FolderLock>> HoldFolderOf(const std::filesystem::path& file);
