#include "main/printer_problem_box.h"

#include "screen/colors.h"
#include "screen/direct_video.h"

void ShowPrinterProblemBox(Machine& machine, int colorOn) {
  const uint8_t box = SchemeAttr(colorOn, TextAttr(8, 1), TextAttr(7, 0));
  DrawBox(machine.video, box, 2, box, 0, 9, 17, 13, 65);
  // Yellow on blue in the monochrome scheme too.
  WriteString(machine.video, " Printer Problem: Correct and type any key. ", 0, 11, 19, 30);
  machine.keyboard.WaitKey();
}
