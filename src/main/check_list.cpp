// Placeholder until this screen lands.
#include "main/screens.h"

void CheckList(Machine&, int16_t&, int16_t&, std::string&) {}
