// COPYZLP, the installer: copies the master disk to a floppy in drive B: or
// into the directory \ZELPO of hard disk C: or D:, and resets the pool size of
// the copied settings file so that the installed program asks for it.
#pragma once

#include "installer/drive_table.h"
#include "platform/machine.h"

// One run, from the start prompt to the end; returns the exit status: 0 when
// the copy was made or the user quit, 1 when the copy failed.
int RunCopyzlp(Machine& machine, const DriveTable& drives);
