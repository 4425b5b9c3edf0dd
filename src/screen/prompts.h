// The shared prompt lines and blanking routines; none of them waits for a key.
#pragma once

#include <string>

#include "platform/console.h"
#include "screen/colors.h"

// " <ENTER> = Continue " at row 25, column 1, in the current colours.
void ShowContinuePrompt(Console& console);
// " <ESCAPE> = Menu " at row 25, column 63, in the bar's colours.
void ShowMenuPrompt(Console& console, const ColorScheme& scheme);
// The screen name at row 1, column 68 in the bar's colours; then the normal
// colours.
void ShowScreenName(Console& console, const ColorScheme& scheme, const std::string& screenName);
// Rows 5 to 23 blanked in the current colours, the cursor hidden.
void ClearBody(Console& console);
// Row 25 blanked in the normal colours.
void ClearStatusLine(Console& console, const ColorScheme& scheme);
