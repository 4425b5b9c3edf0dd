// Placeholder until this screen lands.
#include "main/screens.h"

Next HotSetScreen(ProgramState&, Machine&) { return Next::MainMenu; }
