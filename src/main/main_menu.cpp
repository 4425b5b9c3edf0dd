// Placeholder until this screen lands.
#include "main/screens.h"

bool StartUp(ProgramState&, Machine&) { return true; }
Next MainMenu(ProgramState&, Machine& machine) {
  machine.console.Cls();
  machine.console.Print("ZELPO");
  return machine.keyboard.WaitKey() == "5" ? Next::Quit : Next::MainMenu;
}
void QuitProgram(ProgramState&, Machine&) {}
