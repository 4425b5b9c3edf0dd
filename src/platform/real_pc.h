// Runs a program on the real PC: the machine's clock, the terminal and the
// given printer, in the given directory.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/machine.h"
#include "platform/printer.h"

// The program's exit status; 128 + the signal when a signal ended it; 1 when
// it failed (the reason goes to the normal screen once the terminal is back).
// The terminal is given back in good order on every way out.
int RunOnRealPc(const char* name, Printer& printer, const std::filesystem::path& directory,
                const std::function<int(Machine&)>& program);
