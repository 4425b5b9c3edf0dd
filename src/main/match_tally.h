// The search of the check: every set line matched against the draw, with the
// tally of each level from two to seven kept on row 16 as the list is read.
#pragma once

#include "files/list_file.h"
#include "platform/machine.h"
#include "screen/colors.h"
#include "wheel/match_search.h"

// The column of a level's figure on row 16 (levels 2 to 7).
int LevelColumn(int level);

// Reads the set lines left in the list, adding each to the tally and showing
// the figure of its level when it is 2 or more. The keyboard is looked at once
// per line; false when that look found Esc.
bool SearchList(Machine& machine, const ColorScheme& scheme, ListReader& list,
                const DrawMatcher& matcher, MatchTally& tally);
