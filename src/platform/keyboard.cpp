#include "platform/keyboard.h"

namespace {
constexpr double kLookInterval = 0.004;  // seconds between two real reads of a look
}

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

std::string Keyboard::Look() {
  // The coarse clock costs a few nanoseconds: cheap enough for every look.
  double now = clock_.CoarseMonotonic();
  if (!readNextLook_ && now - lastLook_ < kLookInterval) return {};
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

void ScriptedKeys::Add(std::vector<std::string> script) {
  for (auto& key : script) keys_.push_back(std::move(key));
}

void ScriptedKeys::Type(const std::string& text) {
  for (char ch : text) keys_.emplace_back(1, ch);
}

std::string ScriptedKeys::Take() {
  if (keys_.empty() || keys_.front() == kBarrier) {
    if (keys_.empty() && ++emptyTakes_ > 20'000'000) throw KeysExhausted();
    return {};
  }
  emptyTakes_ = 0;
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string ScriptedKeys::Wait() {
  while (!keys_.empty() && keys_.front() == kBarrier) keys_.pop_front();
  if (keys_.empty()) throw KeysExhausted();
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}
