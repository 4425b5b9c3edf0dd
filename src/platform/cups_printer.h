// The user's default print queue as the first parallel printer.
#pragma once

#include <memory>

#include "platform/printer.h"

// A job on its way to the scheduler.
struct CupsJob;

class CupsPrinter : public Printer {
 public:
  CupsPrinter();
  ~CupsPrinter() override;
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;

  int Status() override;
  bool BeginJob() override;
  bool SendPiece(std::string_view bytes) override;
  bool EndJob() override;
  void CancelJob() override;

 private:
  std::unique_ptr<CupsJob> job_;
  // A job cut short whose cancel the scheduler has not taken yet.
  std::unique_ptr<CupsJob> uncancelled_;
};
