// Standard output for the command line: every write checked, and closed
// before the exit status is chosen, so that output that could not be written
// is never taken for success.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "wheel/outcome.h"

class StandardOutput {
 public:
  explicit StandardOutput(int fd);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  std::ostream& Stream() { return stream_; }
  // Writes what is left and closes the descriptor: the reason of the first
  // write that failed, if any did.
  Completion Close();
  // True when the failure was a reader that went away (a pipe into head):
  // the user stopped reading, nothing went wrong to tell about.
  bool ReaderGone() const;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);
    bool Flush();
    int fd = -1;
    int error = 0;  // the errno of the first failed write

   protected:
    int_type overflow(int_type c) override;
    int sync() override { return Flush() ? 0 : -1; }

   private:
    std::vector<char> bytes_;
  };

  Buffer buffer_;
  std::ostream stream_;
};
