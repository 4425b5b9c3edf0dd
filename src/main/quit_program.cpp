#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/prompts.h"
#include "text/text_forms.h"

void QuitProgram(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  scheme.Use(console, style::kNormal);
  console.Cls();
  state.screenName = "    Quit    ";
  ShowScreenName(console, scheme, state.screenName);

  scheme.Use(console, style::kPanelHighlight);
  console.Locate(9, 29);
  console.Print("       G O O D       ");
  console.Locate(11, 29);
  console.Print("       L U C K       ");
  console.Locate(10, 29);
  console.Print(Blanks(21));
  scheme.Use(console, style::kShadow);
  DrawFrame(console, {.top = 8, .left = 28, .bottom = 12, .right = 50});

  // The user's own screen comes back over the banner.
  const int code =
      ScreenStore(machine.video, state.screenStore,
                  {.function = StoreFunction::kRestore, .slot = 1, .region = kWholeScreen});
  if (code != 0) {
    console.PrintLine("Restore error" + NumberText(code));
    machine.keyboard.WaitKey();
  }
  console.Locate(25, 1);
}
