#include "screen/clock_text.h"

#include "text/text_forms.h"

void ClockText(Clock& clock, std::string& result) {
  const std::string now = clock.TimeText().substr(0, 5);
  std::string hourText = now.substr(0, 2);
  std::string minuteText = now.substr(2, 3);
  const int hour = std::stoi(hourText);
  // Only hours above 12 count as p.m., so half past noon reads 12:30 a.m.
  if (hour > 12) {
    hourText = NumberText(hour - 12);
    minuteText += " p.m.";
  } else {
    minuteText += " a.m.";
  }
  result = hourText + minuteText;
}
