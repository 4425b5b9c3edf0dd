#include "main/save_settings.h"

#include <array>

#include "main/message_box.h"
#include "main/settings_file.h"

void SaveSettings(ProgramState& state, Machine& machine) {
  if (WriteSettings(state, machine.workDir)) return;
  if (state.settingsWriteReported) return;
  state.settingsWriteReported = true;

  // The caller may go on drawing over this screen without redrawing it (the
  // main menu after the draw size), so the box must leave no trace.
  std::array<uint8_t, VideoMemory::kPageBytes> screen{};
  for (long i = 0; i < VideoMemory::kPageBytes; ++i) screen[static_cast<std::size_t>(i)] = machine.video.Read(i);
  const bool cursorVisible = machine.console.CursorVisible();

  ShowMessageBox(machine, state.colorOn,
                 {"The settings file zlp.dat cannot be written here.",
                  "Your settings hold until you quit, but are not kept.",
                  "Type any key to go on."});

  for (long i = 0; i < VideoMemory::kPageBytes; ++i) machine.video.Write(i, screen[static_cast<std::size_t>(i)]);
  machine.console.ShowCursor(cursorVisible);
}
