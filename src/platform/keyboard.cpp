#include "platform/keyboard.h"

std::string Keyboard::Inkey() {
  if (!pendingChars_.empty()) {
    std::string rest = pendingChars_;
    pendingChars_.clear();
    return rest;
  }
  std::string key = source_.Take();
  if (key.empty()) clock_.Idle();
  return key;
}

std::string Keyboard::ReadLook(double now) {
  readNextLook_ = false;
  lastLook_ = now;
  if (!pendingChars_.empty()) {
    std::string rest = pendingChars_;
    pendingChars_.clear();
    return rest;
  }
  std::string key = source_.Take();
  // Where one key was waiting another may be: the next look reads again, so
  // keys typed ahead are seen one a look, as if every look read the keyboard.
  readNextLook_ = !key.empty();
  return key;
}

std::string Keyboard::WaitKey() {
  if (!pendingChars_.empty()) {
    std::string rest = pendingChars_;
    pendingChars_.clear();
    return rest;
  }
  return source_.Wait();
}

char Keyboard::WaitChar() {
  if (pendingChars_.empty()) pendingChars_ = source_.Wait();
  char first = pendingChars_.front();
  pendingChars_.erase(0, 1);
  return first;
}

void Keyboard::Flush() {
  pendingChars_.clear();
  while (!source_.Take().empty()) {
  }
}
