// The time of day as the printed list shows it: "09:30 a.m.", " 1:05 p.m.".
#pragma once

#include <string>

#include "platform/clock.h"

void ClockText(Clock& clock, std::string& result);
