// Whole screens on a DRW-SIX.DAT a user may have edited or a disk may have
// damaged: the view, the print-out and the check run to their ends with the
// keys a user would type, never hang, and draw only on the visible page
// without ever scrolling it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/list_file.h"
#include "fuzz_machine.h"
#include "main/program_state.h"
#include "main/screens.h"

namespace {
// The pages behind the visible one, which no screen of the list writes on.
std::string HiddenPages(const VideoMemory& video) {
  const auto* bytes = reinterpret_cast<const char*>(video.Data());
  return std::string(bytes + VideoMemory::kPageBytes,
                     VideoMemory::kBytes - VideoMemory::kPageBytes);
}

// Enter for each " - More - " and for the end prompt, each held back until the
// view waits, so that its looks while drawing find no key.
std::vector<std::string> EnterPerScreen(int screens) {
  std::vector<std::string> script;
  for (int i = 0; i < screens; ++i) {
    script.push_back(kBarrier);
    script.push_back(keys::kEnter);
  }
  return script;
}

void RunView(const std::string& list, int16_t colorOn) {
  FuzzMachine t(EnterPerScreen(200));
  t.WriteFile(kListFileName, list);
  const std::string hidden = HiddenPages(t.machine.video);
  ProgramState state;
  state.colorOn = colorOn;
  if (ViewList(state, t.machine) != Next::MainMenu) __builtin_trap();
  if (HiddenPages(t.machine.video) != hidden) __builtin_trap();
  // The end prompt stands on the last row: nothing scrolled it away or wrote over it.
  if (t.Text(25, 1, 20) != " <ENTER> = Continue ") __builtin_trap();
  // Every text of the view starts at column 3 or further right: anything in
  // the first two columns came from a line that wrapped.
  for (int row = 1; row <= 24; ++row) {
    if (t.Text(row, 1, 2) != "  ") __builtin_trap();
  }
}

void RunPrint(const std::string& list) {
  FuzzMachine t;
  t.WriteFile(kListFileName, list);
  const std::string hidden = HiddenPages(t.machine.video);
  ProgramState state;
  if (PrintList(state, t.machine) != Next::MainMenu) __builtin_trap();
  if (HiddenPages(t.machine.video) != hidden) __builtin_trap();
  if (t.printer.jobs.size() != 1 || t.printer.jobs[0].back() != '\f') __builtin_trap();
}

void RunCheck(const std::string& list, const std::string& drawSize) {
  // A draw of six, the seventh left empty; after the search "Y", the lowest
  // level, and "N" when a list without sets asks again.
  FuzzMachine t({"1", "\r", "2", "\r", "3", "\r", "4", "\r", "5", "\r", "6", "\r", " ", kBarrier,
                 "Y", kBarrier, "\r", kBarrier, "N"});
  t.WriteFile(kListFileName, list);
  const std::string hidden = HiddenPages(t.machine.video);
  ProgramState checkState;
  checkState.colorOn = 1;
  checkState.poolSize = 49;
  checkState.drawSizeText = drawSize;
  CheckList(checkState, t.machine);
  if (HiddenPages(t.machine.video) != hidden) __builtin_trap();
  if (t.printer.jobs.size() > 1) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the scheme and the draw size; the rest is the file.
  const std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    RunView(list, static_cast<int16_t>(data[0] & 1));
    RunPrint(list);
    RunCheck(list, (data[0] & 6) == 0 ? " 5" : (data[0] & 6) == 2 ? " 6" : " 7");
  } catch (const KeysExhausted&) {
    __builtin_trap();  // a screen waited for a key no user would have to type
  }
  return 0;
}
