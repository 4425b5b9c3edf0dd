// Every screen of zelpo. A screen runs to its end and returns the one to run
// next, so going back to the main menu never grows a call stack.
#pragma once

#include "main/program_state.h"
#include "platform/machine.h"

enum class Next {
  MainMenu,
  KeyMenu,
  HotSet,
  Proportions,
  Generate,
  PrintList,
  ViewList,
  CheckList,
  Quit
};

// Start-up: screen store, settings, intro and review pages, the pool size when
// none is stored. Returns false when zlp.dat cannot be read; main has looked
// for it, and said why it cannot start, before the terminal was taken over.
bool StartUp(ProgramState& state, Machine& machine);
Next MainMenu(ProgramState& state, Machine& machine);
void QuitProgram(ProgramState& state, Machine& machine);

Next KeyMenu(ProgramState& state, Machine& machine);
Next HotSetScreen(ProgramState& state, Machine& machine);
Next ProportionsScreen(ProgramState& state, Machine& machine);
Next GenerateSets(ProgramState& state, Machine& machine);
Next ViewList(ProgramState& state, Machine& machine);
Next PrintList(ProgramState& state, Machine& machine);
Next CheckList(ProgramState& state, Machine& machine);

// The intro and the review pages; each returns false when the user left early.
bool ShowIntro(ProgramState& state, Machine& machine);
bool ShowReviewPages(ProgramState& state, Machine& machine);

// Prints the question of a long operation; the caller reads the answer.
void AskReturnToMenu(Console& console);

// Runs start-up, the screens from the main menu on, and quit. Returns the
// program's exit status.
int RunZelpo(ProgramState& state, Machine& machine);
