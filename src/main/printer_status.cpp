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
  DrawBox(machine.video, {.top = 9, .left = 17, .bottom = 13, .right = 65},
          {.frame = box, .fill = box});
  // Yellow on blue in both schemes.
  WriteString(machine.video, " Printer Problem: Correct and type any key. ", 0, 11, 19,
              TextAttr(pc::kYellow, pc::kBlue));
  machine.keyboard.WaitKey();
}
