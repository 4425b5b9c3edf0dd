// A printer for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

// A printer for tests: keeps every job it is given whole. It can refuse a
// job at its start (accept), stop taking pieces once a job holds more than
// takenBytes, as a printer does that stops answering, or refuse the finished
// job (finish), as a queue does that cannot take the document.
class CapturePrinter : public Printer {
 public:
  int Status() override { return status; }
  bool BeginJob() override {
    if (!accept) return false;
    current_.clear();
    return true;
  }
  bool SendPiece(std::string_view bytes) override {
    if (current_.size() + bytes.size() > takenBytes) return false;
    current_.append(bytes);
    return true;
  }
  bool EndJob() override {
    if (!finish) return false;
    jobs.push_back(std::move(current_));
    current_.clear();
    return true;
  }
  void CancelJob() override {
    current_.clear();
    ++cancelled;
  }

  int status = kReady;
  bool accept = true;
  bool finish = true;
  std::size_t takenBytes = static_cast<std::size_t>(-1);
  std::vector<std::string> jobs;
  int cancelled = 0;

 private:
  std::string current_;
};
