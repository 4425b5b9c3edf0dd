// Placeholder until this screen lands.
#include "main/screens.h"

Next ViewList(ProgramState&, Machine&) { return Next::MainMenu; }
