// Placeholder until this screen lands.
#include "main/screens.h"

Next ProportionsScreen(ProgramState&, Machine&) { return Next::MainMenu; }
