// The two questions that describe the lottery: the highest number that can be
// drawn and how many numbers are drawn. Both store the answer in zlp.dat.
#pragma once

#include "main/program_state.h"
#include "platform/machine.h"

// The full-screen pool-size dialog. It may change state.poolSize and always
// writes the settings when it ends, Esc included; the caller redraws its screen.
void AskPoolSize(ProgramState& state, Machine& machine);

// The one-line draw-size prompt below the main menu box; sets drawSize and
// drawSizeText and writes the settings. Only 5, 6 or 7 leave it.
void AskDrawSize(ProgramState& state, Machine& machine);
