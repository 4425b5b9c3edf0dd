#include "main/printer_status.h"

#include "screen/colors.h"
#include "screen/direct_video.h"

int PrinterStatus(Machine& machine, int n) {
  // The machine has one printer port.
  if (n != 1) return Printer::kNoPrinter;
  return machine.printer.Status();
}

void ShowPrinterProblem(Machine& machine, int colorOn) {
  const uint8_t box = SchemeAttr(colorOn, TextAttr(8, 1), TextAttr(7, 0));
  DrawBox(machine.video, box, 2, box, 0, 9, 17, 13, 65);
  WriteString(machine.video, " Printer Problem: Correct and type any key. ", 0, 11, 19, 30);
  machine.keyboard.WaitKey();
}
