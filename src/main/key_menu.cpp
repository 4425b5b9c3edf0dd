// Placeholder until this screen lands.
#include "main/screens.h"

Next KeyMenu(ProgramState&, Machine&) { return Next::MainMenu; }
