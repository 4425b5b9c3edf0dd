#include "main/timed_waits.h"

void WaitSeconds(Clock& clock, double seconds) {
  const double end = clock.Monotonic() + seconds;
  // A sleep may wake early; sleep again for what is left.
  for (double now = clock.Monotonic(); now < end; now = clock.Monotonic()) clock.Sleep(end - now);
}

bool LookForKey(Keyboard& keyboard, Clock& clock, double seconds, const std::string& leaveKey) {
  const double end = clock.Monotonic() + seconds;
  while (clock.Monotonic() < end) {
    if (keyboard.Inkey() == leaveKey) return true;
  }
  return false;
}
