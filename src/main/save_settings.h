// Writing zlp.dat from a screen: the settings stay in force for the run even
// when the file cannot be written.
#pragma once

#include "main/program_state.h"
#include "platform/machine.h"

// WriteSettings into the machine's directory. When the file cannot be written
// the user is told so once a run, in a box over the current screen that waits
// for a key; the screen under the box comes back afterwards.
void SaveSettings(ProgramState& state, Machine& machine);
