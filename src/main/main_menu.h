// The colour switch of the main menu.
#pragma once

#include "main/program_state.h"
#include "platform/machine.h"

// Flips colorOn (1 becomes 0, anything else 1) and writes the settings.
void ToggleColor(ProgramState& state, Machine& machine);
