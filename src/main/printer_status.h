// The status of a parallel printer, read before every print-out.
#pragma once

#include "platform/machine.h"
#include "screen/colors.h"

// 16 when printer n (1 = the first) is ready to take output; 2 when there is
// no such printer; any other value is a problem.
int PrinterStatus(Machine& machine, int n);

// The "Printer Problem" box over the current screen; waits for one key.
void ShowPrinterProblem(Machine& machine, const ColorScheme& scheme);
