// The first parallel printer: its status and print jobs. A job is sent to the
// printer in pieces as the print-out is made, so that memory stays the same
// whatever the size of the print-out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Printer {
 public:
  static constexpr int kReady = 16;
  static constexpr int kNoPrinter = 2;

  virtual ~Printer() = default;
  // 16 = ready; anything else = a problem; 2 = no printer at all.
  virtual int Status() = 0;
  // A job of one print-out: begun, given its bytes in pieces, then ended, or
  // cancelled when it cannot be completed. Each is false when the printer
  // did not take it.
  virtual bool BeginJob() = 0;
  virtual bool SendPiece(std::string_view bytes) = 0;
  virtual bool EndJob() = 0;
  virtual void CancelJob() = 0;
};

// One print-out, built as LPRINT would send it and passed on to the printer
// a piece at a time. Once the printer has refused a piece the job is failed:
// the rest is dropped and the printer's job cancelled.
class PrintJob {
 public:
  explicit PrintJob(Printer& printer) : printer_(printer) { failed_ = !printer_.BeginJob(); }
  // A job that was never finished is cancelled.
  ~PrintJob() {
    if (!failed_ && !finished_) printer_.CancelJob();
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The text and a line end (carriage return, line feed).
  void Line(std::string_view text = {}) {
    Text(text);
    Text("\r\n");
  }
  // The text without a line end.
  void Text(std::string_view text) {
    if (failed_) return;
    pending_.append(text);
    if (pending_.size() >= kPieceBytes) Send();
  }
  void FormFeed() { Text("\f"); }
  // True once the printer has refused the job: what follows is not printed.
  bool Failed() const { return failed_; }
  // Sends what is left and ends the job; true when the printer took it all.
  bool Finish() {
    if (failed_ || finished_) return !failed_ && finished_;
    if (!pending_.empty()) Send();
    if (failed_) return false;
    finished_ = true;
    if (printer_.EndJob()) return true;
    Fail();
    return false;
  }

 private:
  static constexpr std::size_t kPieceBytes = 1 << 16;

  void Send() {
    if (!printer_.SendPiece(pending_)) Fail();
    pending_.clear();
  }
  void Fail() {
    failed_ = true;
    pending_.clear();
    pending_.shrink_to_fit();
    printer_.CancelJob();
  }

  Printer& printer_;
  std::string pending_;
  bool failed_ = false;
  bool finished_ = false;
};
