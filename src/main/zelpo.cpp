#include "main/screens.h"

namespace {
Next RunScreen(Next screen, ProgramState& state, Machine& machine) {
  switch (screen) {
    case Next::MainMenu:
      return MainMenu(state, machine);
    case Next::KeyMenu:
      return KeyMenu(state, machine);
    case Next::HotSet:
      return HotSetScreen(state, machine);
    case Next::Proportions:
      return ProportionsScreen(state, machine);
    case Next::Generate:
      return GenerateSets(state, machine);
    case Next::PrintList:
      return PrintList(state, machine);
    case Next::ViewList:
      return ViewList(state, machine);
    case Next::CheckList:
      return CheckList(state, machine);
    case Next::Quit:
      break;
  }
  return Next::Quit;
}
}  // namespace

int RunZelpo(ProgramState& state, Machine& machine) {
  if (!StartUp(state, machine)) return 1;
  Next screen = Next::MainMenu;
  while (screen != Next::Quit) screen = RunScreen(screen, state, machine);
  QuitProgram(state, machine);
  return 0;
}
