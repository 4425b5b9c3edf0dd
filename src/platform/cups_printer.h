// The user's default print queue as the first parallel printer.
#pragma once

#include <memory>

#include "platform/printer.h"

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
  struct OpenJob;
  std::unique_ptr<OpenJob> job_;
};
