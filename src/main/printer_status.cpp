#include "main/printer_status.h"

#include "screen/colors.h"
#include "screen/direct_video.h"

int PrinterStatus(Machine& machine, int n) {
  // The machine has one printer port.
  if (n != 1) return Printer::kNoPrinter;
  return machine.printer.Status();
}

void ShowPrinterProblem(Machine& machine, const ColorScheme& scheme) {
  const uint8_t box = scheme.Attr(style::kDarkGreyOnBlue);
  DrawBox(machine.video, box, 2, box, 0, 9, 17, 13, 65);
  // Yellow on blue in both schemes.
  WriteString(machine.video, " Printer Problem: Correct and type any key. ", 0, 11, 19,
              TextAttr(pc::kYellow, pc::kBlue));
  machine.keyboard.WaitKey();
}
