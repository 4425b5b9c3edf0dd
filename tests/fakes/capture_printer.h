// A printer for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/printer.h"

// A printer for tests: keeps every job it is given.
class CapturePrinter : public Printer {
 public:
  int Status() override { return status; }
  bool Submit(const std::string& bytes) override {
    if (!accept) return false;
    jobs.push_back(bytes);
    return true;
  }

  int status = kReady;
  bool accept = true;
  std::vector<std::string> jobs;
};
