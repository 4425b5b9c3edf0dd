#include "main/save_settings.h"

#include <vector>

#include "main/message_box.h"
#include "main/state_settings.h"

void SaveSettings(ProgramState& state, Machine& machine) {
  if (WriteSettings(state, machine.workDir)) return;
  if (state.settingsWriteReported) return;
  state.settingsWriteReported = true;

  // The caller may go on drawing over this screen without redrawing it (the
  // main menu after the draw size), so the box must leave no trace.
  VideoMemory& video = machine.video;
  const std::vector<uint8_t> screen(video.Data(), video.Data() + VideoMemory::kPageBytes);
  const bool cursorVisible = machine.console.CursorVisible();

  ShowMessageBox(
      machine, ColorScheme(state.colorOn),
      {"The settings file zlp.dat cannot be written here.",
       "Your settings hold until you quit, but are not kept.", "Type any key to go on."});

  for (std::size_t i = 0; i < screen.size(); ++i) video.Write(static_cast<long>(i), screen[i]);
  machine.console.ShowCursor(cursorVisible);
}
