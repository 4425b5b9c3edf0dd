// Placeholder until this screen lands.
#include "main/screens.h"

Next GenerateSets(ProgramState&, Machine&) { return Next::MainMenu; }
