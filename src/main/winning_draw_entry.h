// The screen on which the numbers of one winning draw are typed.
#pragma once

#include "platform/machine.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "wheel/match_search.h"

// The red box with its dark frame and the two logos, which both check screens
// stand on; the console colours are left to the caller.
void DrawCheckBox(Machine& machine, const ColorScheme& scheme, ScreenRegion corners);

void DrawEntryScreen(Machine& machine, const ColorScheme& scheme);

// Asks for entries 1 to 7 until a number is accepted at entry 7 or Space is
// pressed there; the entries come back trimmed. Entry 6 takes anything below
// 1 (Space, an empty Enter, a zero, Esc), so a five-number draw can skip it.
WinningDraw EnterWinningDraw(Machine& machine, const ColorScheme& scheme, int poolSize);
