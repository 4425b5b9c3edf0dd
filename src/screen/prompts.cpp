#include "screen/prompts.h"

#include "screen/colors.h"
#include "wheel/text_forms.h"

void ShowContinuePrompt(Console& console) {
  console.Locate(25, 1);
  console.Print(" <ENTER> = Continue ");
}

void ShowMenuPrompt(Console& console, int colorOn) {
  console.Locate(25, 63);
  BarColors(console, colorOn);
  console.Print(" <ESCAPE> = Menu ");
}

void ShowScreenName(Console& console, int colorOn, const std::string& screenName) {
  console.Locate(1, 68);
  BarColors(console, colorOn);
  console.Print(screenName);
  NormalColors(console, colorOn);
}

void ClearBody(Console& console) {
  for (int row = 5; row <= 23; ++row) {
    console.Locate(row, 1);
    console.ShowCursor(false);
    console.Print(Blanks(80));
  }
}

void ClearStatusLine(Console& console, int colorOn) {
  console.Locate(25, 1);
  NormalColors(console, colorOn);
  console.Print(Blanks(80));
}
