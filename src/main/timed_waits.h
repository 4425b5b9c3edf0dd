// Timed waits of the intro and the review pages, measured on the clock that
// never jumps back, so that a wait begun before midnight still ends on time.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"

// Lets the given seconds pass; the keyboard is not looked at.
void WaitSeconds(Clock& clock, double seconds);

// Looks at the keyboard again and again for the given seconds, dropping every
// key but leaveKey. True when leaveKey came (the look ends there).
bool LookForKey(Keyboard& keyboard, Clock& clock, double seconds, const std::string& leaveKey);
