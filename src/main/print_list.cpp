// Placeholder until this screen lands.
#include "main/screens.h"

Next PrintList(ProgramState&, Machine&) { return Next::MainMenu; }
