// The targets a benchmark prints, each "met" or "MISSED": a run that missed
// any ends with exit status 1, so that a script sees it as well as a reader.
#pragma once

class Targets {
 public:
  // "met" or "MISSED", and a miss noted.
  const char* Check(bool met) {
    missed_ = missed_ || !met;
    return met ? "met" : "MISSED";
  }
  int ExitStatus() const { return missed_ ? 1 : 0; }

 private:
  bool missed_ = false;
};
