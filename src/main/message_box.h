// A box of a few lines over the current screen that waits for one key: for
// what the program must tell the user (no list yet, a file it cannot write).
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"
#include "screen/colors.h"

void ShowMessageBox(Machine& machine, const ColorScheme& scheme,
                    const std::vector<std::string>& lines);

// View, print and check without a list.
void ShowNoListBox(Machine& machine, const ColorScheme& scheme);
