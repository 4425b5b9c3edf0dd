#include "screen/prompts.h"

#include "screen/colors.h"
#include "text/text_forms.h"

void ShowContinuePrompt(Console& console) {
  console.Locate(25, 1);
  console.Print(" <ENTER> = Continue ");
}

void ShowMenuPrompt(Console& console, const ColorScheme& scheme) {
  console.Locate(25, 63);
  scheme.Use(console, style::kBar);
  console.Print(" <ESCAPE> = Menu ");
}

void ShowScreenName(Console& console, const ColorScheme& scheme, const std::string& screenName) {
  console.Locate(1, 68);
  scheme.Use(console, style::kBar);
  console.Print(screenName);
  scheme.Use(console, style::kNormal);
}

void ClearBody(Console& console) {
  for (int row = 5; row <= 23; ++row) {
    console.Locate(row, 1);
    console.ShowCursor(false);
    console.Print(Blanks(80));
  }
}

void ClearStatusLine(Console& console, const ColorScheme& scheme) {
  console.Locate(25, 1);
  scheme.Use(console, style::kNormal);
  console.Print(Blanks(80));
}
