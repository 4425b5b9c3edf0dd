// Placeholder until printing through the spooler lands: no printer.
#include "platform/cups_printer.h"

int CupsPrinter::Status() { return kNoPrinter; }
bool CupsPrinter::Submit(const std::string&) { return false; }
