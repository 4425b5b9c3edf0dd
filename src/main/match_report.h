// The print-out of the sets that matched a winning draw at or above a level.
#pragma once

#include "files/list_file.h"
#include "platform/printer.h"
#include "wheel/match_search.h"

// Reads the list from its start and adds the print-out to the job: a page
// header, every set with at least printLevel matches beside its marks, in
// groups of five, a new page after 53 lines, and a closing form feed. A list
// without set lines (or one that cannot be read) gives an empty line and a
// form feed, and false.
bool WriteMatchReport(ListReader& list, const DrawMatcher& matcher, int printLevel, PrintJob& job);
