#include "main/lottery_size.h"
#include "main/save_settings.h"
#include "screen/colors.h"
#include "text/text_forms.h"

void AskDrawSize(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  for (;;) {
    scheme.Use(console, style::kYellowOnBlackMonoReverse);
    console.Locate(20, 10);
    console.PrintLine("How many numbers in each purchased set? (Type one number)");
    console.Locate(22, 35);
    console.Print("   5  6  7 ");
    const std::string key = machine.keyboard.WaitKey();
    // The key stays visible, a refused one until the next key replaces it.
    console.Locate(22, 48);
    console.Print(key);
    if (key == "5" || key == "6" || key == "7") {
      const int size = key[0] - '0';
      state.drawSize = static_cast<int16_t>(size);
      state.drawSizeText = NumberText(size);
      scheme.Use(console, style::kLightGreyOnBlueMonoReverse);
      SaveSettings(state, machine);
      scheme.Use(console, style::kYellowOnBlackMonoReverse);
      console.Locate(20, 1);
      console.Print(Blanks(70));
      console.Locate(22, 1);
      console.Print(Blanks(70));
      scheme.Use(console, style::kLightGreyOnBlueMonoReverse);
      return;
    }
    console.Beep();
  }
}
