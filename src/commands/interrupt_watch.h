// Ctrl-C for the command line's long runs: while a watch lives, SIGINT and
// SIGTERM only note that the user wants the run to stop, so the run can end
// cleanly (its best result kept, nothing half written).
#pragma once

class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();  // the handlers from before come back
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // True once a signal came; cheap enough to ask in an inner loop.
  bool Interrupted() const;
  // The signal that came (SIGINT or SIGTERM), 0 before any.
  int Signal() const;
};
