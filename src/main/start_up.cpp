#include "main/lottery_size.h"
#include "main/screens.h"
#include "main/state_settings.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "text/text_forms.h"

namespace {
// The store's codes are reported, then the run goes on as if the step had worked.
void ReportStoreError(Machine& machine, const char* what, int code) {
  machine.console.PrintLine(what + NumberText(code));
  machine.keyboard.WaitKey();
}
}  // namespace

bool StartUp(ProgramState& state, Machine& machine) {
  int code = 0;
  ScreenStore(machine.video, state.screenStore, 0, 0, 0, 0, 0, 0, 1,
              static_cast<int>(state.screenStore.size()), code);
  if (code != 0) ReportStoreError(machine, "start up error", code);
  // Slot 1: the user's screen from before the program started, put back at quit.
  ScreenStore(machine.video, state.screenStore, 1, 0, 1, 1, 25, 80, 1, 0, code);
  if (code != 0) ReportStoreError(machine, "store error", code);

  if (!ReadSettings(state, machine.workDir)) return false;

  Console& console = machine.console;
  console.ShowCursor(false);
  ColorScheme(state.colorOn).Use(console, style::kPlain);
  console.Cls();

  // Enter typed ahead skips the intro; any other early key is dropped.
  if (machine.keyboard.Inkey() != keys::kEnter) {
    if (ShowIntro(state, machine)) ShowReviewPages(state, machine);
  }
  if (state.poolSize < 1) AskPoolSize(state, machine);
  return true;
}
