// The user's default print queue as the first parallel printer.
#pragma once

#include "platform/printer.h"

class CupsPrinter : public Printer {
 public:
  int Status() override;
  bool Submit(const std::string& bytes) override;
};
