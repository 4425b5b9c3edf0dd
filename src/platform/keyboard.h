// The PC keyboard as the programs see it: a key is the text INKEY$ gives, one
// character, or two for an extended key (character 0, then the scan code).
#pragma once

#include <string>

#include "platform/clock.h"

namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline const std::string kSpace = " ";
inline std::string Extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
inline const std::string kUp = Extended(72);
inline const std::string kDown = Extended(80);
inline const std::string kLeft = Extended(75);
inline const std::string kRight = Extended(77);
inline const std::string kHome = Extended(71);
inline const std::string kEnd = Extended(79);
inline const std::string kPgUp = Extended(73);
inline const std::string kPgDn = Extended(81);
inline const std::string kIns = Extended(82);
inline const std::string kDel = Extended(83);
inline std::string F(int n) { return Extended(58 + n); }  // F1..F10 = 59..68
// Any key the terminal sends that has no PC meaning; every screen beeps at it.
inline const std::string kUnknown = Extended(0);
}  // namespace keys

// Where keys come from: the real terminal, or a test's script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // A key if one is waiting, else the empty text.
  virtual std::string Take() = 0;
  // Waits for a key.
  virtual std::string Wait() = 0;
};

class Keyboard {
 public:
  Keyboard(KeySource& source, Clock& clock) : source_(source), clock_(clock) {}

  // INKEY$: a key if one is waiting, else "". An empty look lets a moment pass,
  // so a loop that waits by looking costs no CPU.
  std::string Inkey();
  // A look from inside a long operation (once per selected set or checked
  // line): the keys are read at the first look after BeginLooks and then at
  // most every few milliseconds, so the look costs nothing in between.
  std::string Look() { return Look(clock_.CoarseMonotonic()); }
  // The same look at a reading of the coarse clock the caller has just taken,
  // for a loop that reads the clock anyway: between two reads of the keys it
  // is one comparison.
  std::string Look(double now) {
    if (!readNextLook_ && now - lastLook_ < kLookInterval) return {};
    return ReadLook(now);
  }
  void BeginLooks() { readNextLook_ = true; }
  // Waits for one key.
  std::string WaitKey();
  // One character at a time: an extended key gives character 0, then its scan
  // code (INPUT$(1)).
  char WaitChar();
  // Takes keys until none is waiting.
  void Flush();

 private:
  static constexpr double kLookInterval = 0.004;  // seconds between two real reads of a look
  std::string ReadLook(double now);

  KeySource& source_;
  Clock& clock_;
  bool readNextLook_ = true;
  double lastLook_ = 0;
  std::string pendingChars_;
};
