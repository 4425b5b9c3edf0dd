#include "main/screens.h"

void AskReturnToMenu(Console& console) {
  console.Locate(7, 15);
  console.PrintLine(" Are you sure you want to return to the menu? (y/n) ");
}
