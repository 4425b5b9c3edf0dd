// Lists and typed draws for the tests of the winning-draw check.
#pragma once

#include <string>
#include <vector>

// A set line as the list holds it: each number right-aligned in three characters.
inline std::string SetLine(const std::vector<int>& numbers) {
  std::string line;
  for (int number : numbers) line += (number < 10 ? "  " : " ") + std::to_string(number);
  return line;
}

// A list file: the three header lines (no key line), then the sets.
inline std::string ListOf(const std::vector<std::string>& sets) {
  std::string file = "\" Wheeling  12 numbers\"\r\n\"POOL:   1  2  3\"\r\n\r\n";
  for (const auto& set : sets) file += "\"" + set + "\"\r\n";
  return file;
}

// The keys that type the entries: each text and Enter; " " is Space alone.
inline std::vector<std::string> DrawKeys(const std::vector<std::string>& entries) {
  std::vector<std::string> keys;
  for (const auto& entry : entries) {
    if (entry == " ") {
      keys.push_back(" ");
      continue;
    }
    for (char ch : entry) keys.emplace_back(1, ch);
    keys.push_back("\r");
  }
  return keys;
}
