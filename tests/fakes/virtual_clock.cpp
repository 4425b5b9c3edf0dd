#include "fakes/virtual_clock.h"

#include <cmath>

double VirtualClock::Timer() { return std::fmod(start_ + elapsed_, 86400.0); }

std::string VirtualClock::TimeText() { return HourMinuteSecond(Timer()); }
