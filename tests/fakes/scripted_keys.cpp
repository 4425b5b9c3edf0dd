#include "fakes/scripted_keys.h"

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
