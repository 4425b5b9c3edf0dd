// The box a print-out shows instead of printing when the printer is not ready
// or will not take the job.
#pragma once

#include "platform/machine.h"

// Drawn over the current screen; waits for one key.
void ShowPrinterProblemBox(Machine& machine, int colorOn);
