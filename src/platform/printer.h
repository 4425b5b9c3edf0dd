// The first parallel printer: its status and print jobs. A job collects the
// lines and form feeds of one print-out and is handed over when it ends.
#pragma once

#include <string>
#include <string_view>

class Printer {
 public:
  static constexpr int kReady = 16;
  static constexpr int kNoPrinter = 2;

  virtual ~Printer() = default;
  // 16 = ready; anything else = a problem; 2 = no printer at all.
  virtual int Status() = 0;
  // Hands one whole print-out to the printer; false when it could not be.
  virtual bool Submit(const std::string& bytes) = 0;
};

// The bytes of one print-out, built as LPRINT would send them.
class PrintJob {
 public:
  // The text and a line end (carriage return, line feed).
  void Line(std::string_view text = {}) {
    bytes_.append(text);
    bytes_.append("\r\n");
  }
  // The text without a line end.
  void Text(std::string_view text) { bytes_.append(text); }
  void FormFeed() { bytes_.push_back('\f'); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
