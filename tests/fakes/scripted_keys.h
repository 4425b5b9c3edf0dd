// Keys for tests, typed ahead from a script.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keyboard.h"

// Thrown when a scripted keyboard has no key left while the program waits.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the scripted keys ran out while the program waited") {}
};

// Keys for tests. The keys are all typed ahead, except that a barrier holds the
// keys behind it back until the program waits for a key.
class ScriptedKeys : public KeySource {
 public:
  static inline const std::string kBarrier = std::string("\0\xff", 2);

  ScriptedKeys() = default;
  explicit ScriptedKeys(std::vector<std::string> script) { Add(std::move(script)); }
  void Add(std::vector<std::string> script);
  // Each character of the text as one key.
  void Type(const std::string& text);

  std::string Take() override;
  std::string Wait() override;
  bool Empty() const { return keys_.empty(); }

 private:
  std::deque<std::string> keys_;
  long emptyTakes_ = 0;  // a loop that only looks, long after the script ended, is a hang
};
