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
  const int size = static_cast<int>(state.screenStore.size());
  const int laidOut = ScreenStore(machine.video, state.screenStore,
                                  {.function = StoreFunction::kLayOut, .slot = 1, .size = size});
  if (laidOut != 0) ReportStoreError(machine, "start up error", laidOut);
  // Slot 1: the user's screen from before the program started, put back at quit.
  const int saved =
      ScreenStore(machine.video, state.screenStore,
                  {.function = StoreFunction::kSave, .slot = 1, .region = kWholeScreen});
  if (saved != 0) ReportStoreError(machine, "store error", saved);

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
