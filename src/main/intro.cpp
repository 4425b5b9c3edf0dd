// Placeholder until the intro lands.
#include "main/screens.h"

bool ShowIntro(ProgramState&, Machine&) { return false; }
bool ShowReviewPages(ProgramState&, Machine&) { return false; }
